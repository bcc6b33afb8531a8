/*
 * Decides whether a sale may be written, and refuses by throwing, so the first problem found ends
 * the run. Dates, figures and the payment come first because they need no connection; the screen's
 * own checks and the id lookups, which read the database, follow. The transaction type's kind
 * passes between the last two: the screen's checks are given a place to put it, and the customer
 * lookup uses it.
 */
#include "pos/sales/sale_input_checks.h"

#include "common/inventory.h"
#include "core/error.h"
#include "database/input_checks.h"
#include "database/line_unit_check.h"
#include "platform/db/query.h"
#include "pos/payment/payment_save_check.h"
#include "pos/pricing/header_checks.h"
#include "pos/pricing/sale_line_figures.h"
#include "pos/sales/sale_checks.h"
#include "pos/sales/sale_save_request.h"

namespace pos {

namespace {

using database::refuseOutOfRange;

// Goes through the header's sums, then the lines, then the schedule, and stops at the first value
// refused. The field's name goes along with the value so that the message can tell which one it
// was.
void refuseBadFigures(const SaleDocument& document)
{
    const SaleTotals& totals = document.totals;
    // The fields' names as literals: no text made for each of a long sale's figures.
    for (const auto& [value, field] : {std::pair{totals.quantity, QStringLiteral("Total quantity")},
                                       {totals.amount, QStringLiteral("Total amount")},
                                       {totals.salesTax, QStringLiteral("Sales tax")},
                                       {totals.discount, QStringLiteral("Discount")},
                                       {totals.billAmount, QStringLiteral("Bill amount")},
                                       {totals.fed, QStringLiteral("FED")},
                                       {totals.promotion, QStringLiteral("Promotion amount")},
                                       {document.choices.specialCommission, QStringLiteral("Special commission")},
                                       {document.choices.bonusCommission, QStringLiteral("Bonus commission")},
                                       {document.installment.advance, QStringLiteral("Advance")},
                                       {document.installment.hireCharges, QStringLiteral("Hire charges")},
                                       {document.installment.net, QStringLiteral("Net receivable")},
                                       {document.remarks.serviceCharges, QStringLiteral("Service charges")}})
        refuseOutOfRange(value, field);
    for (const SaleLine& line : document.lines)
        refuseBadLineFigures(line);
    for (const Installment& row : document.schedule) {
        database::refuseInvalidDate(row.dueDate, QStringLiteral("Due date"));
        refuseOutOfRange(row.amount, QStringLiteral("Instalment amount"));
    }
}

// `kind` as the header check read it of the transaction type.
void refuseUnknownIds(db::Connection& connection, const SaleSaveRequest& request, const SaleKind& kind)
{
    const SaleDocument& document = *request.document;
    const SaleChoices& choices = document.choices;
    database::refuseUnknownId(connection, {QStringLiteral("Transaction type"), QStringLiteral("ICTRTYP"),
                                           QStringLiteral("TypeID")},
                              choices.typeId);
    // The customer is looked up only where the document's kind has the customer field enabled, and
    // an id of 0 counts as none chosen.
    if (document.kind.customerEnabled && choices.customerId != 0 &&
        !checkCustomer(connection, kind, choices.typeId, choices.customerId, choices.locId).passed)
        throw core::Error(QStringLiteral("Customer %1 not found.").arg(choices.customerId));
    // The items and units are gathered first and checked in one call for the whole sale, not one
    // call a line.
    std::vector<db::Value> items;
    std::vector<database::LineUnit> units;
    for (const SaleLine& line : document.lines) {
        // A line without quantity is left out of both lists, so neither its item code nor its unit
        // can refuse the sale here.
        if (line.qty.isZero())
            continue;
        items.emplace_back(line.itemCode);
        units.push_back({line.itemCode, line.unit, line.conversion});
    }
    database::refuseUnknownIds(connection, database::itemLookup(), items);
    database::refuseForeignUnits(connection, units);
    std::vector<db::Value> modes;
    for (const PaymentLine& line : request.payment.lines.lines())
        modes.emplace_back(static_cast<long long>(line.payModeId()));
    // The lookup carries the sale's location beside the mode's id, as payment modes are kept by
    // location.
    database::refuseUnknownIds(connection,
                               {QStringLiteral("Payment mode"), QStringLiteral("PSRECTYP"), QStringLiteral("PayModeID"),
                                {{QStringLiteral("LocID"), choices.locId}}},
                               modes);
}

// Checks the payment in three steps: each figure's range, then that the lines add up, then that
// the amount lies within the bounds worked out from the sale. The bounds step looks only at the
// amount received, so it relies on the sum having been compared before it.
void refuseBadPayment(const SaleSaveRequest& request)
{
    const SalePayment& payment = request.payment;
    refuseOutOfRange(payment.amountReceived, QStringLiteral("Amount received"));
    for (const PaymentLine& line : payment.lines.lines()) {
        refuseOutOfRange(line.amount, QStringLiteral("Payment amount"));
        // A line without a cheque date is fine as it is; only a date that was given has to be a
        // real one.
        if (line.hasChequeDate())
            database::refuseInvalidDate(line.chequeDay(), QStringLiteral("Cheque date"));
    }
    // There is no tolerance: lines of 600 and 400 need an amount received of 1000, and 999.99 is
    // refused.
    if (payment.lines.totals().total != payment.amountReceived)
        throw core::Error(QStringLiteral("Payment lines do not add up to the amount received."));
    // What the payment dialog lets through and the least the save takes.
    const PaymentBounds bounds = paymentBounds(*request.document, request.document->remarks.serviceCharges);
    if (const auto refusal = paymentSaveRefusal({bounds.least, bounds.most, payment.amountReceived, {}, {}}))
        throw core::Error(*refusal);
}

// Runs the same SaleChecks as the entry screen, but with its own Inventory on this connection and
// the stock rules read afresh from the database. Of a refusal only the message goes on, as the
// exception's text; its title, icon and focus matter only to a screen.
void refuseWhatTheScreenRefuses(db::Connection& connection, costing::ItemCost& itemCost, const SaleSaveRequest& request,
                                SaleKind& checkedKind)
{
    const LineCheckRules rules = saleStockRules(connection, request.saleReturnRight);
    common::Inventory inventory;
    inventory.setConnection(&connection);
    const SaleDocument& document = *request.document;
    const auto refusal = SaleChecks(connection, inventory, itemCost)
                             .firstRefusal({&document, request.editing, document.remarks.returnOfDocNo, rules,
                                            request.user, false, &checkedKind});
    if (refusal)
        throw core::Error(refusal->message);
}

}  // namespace

LineCheckRules saleStockRules(db::Connection& connection, bool saleReturnRight)
{
    db::Query options(connection, QStringLiteral("SELECT ErrSrNo, AllowNegative FROM ICSETUP"));
    options.exec();
    const bool read = options.next();
    // Each option is read only after a row was found; without one the && stops before the flag is
    // touched and both options are false.
    return {read && options.flag("ErrSrNo"), read && options.flag("AllowNegative"), saleReturnRight};
}

void refuseBadSale(db::Connection& connection, costing::ItemCost& itemCost, const SaleSaveRequest& request)
{
    const SaleDocument& document = *request.document;
    database::refuseInvalidDate(document.choices.docDate, QStringLiteral("Document date"));
    database::refuseInvalidOptionalDate(document.remarks.invoiceDate, QStringLiteral("Invoice date"));
    refuseBadFigures(document);
    refuseBadPayment(request);
    // Starts as the document's own kind and is handed to the screen's checks by reference. Those
    // must run before refuseUnknownIds, which looks the customer up under the kind they leave
    // here.
    SaleKind checkedKind = request.document->kind;
    refuseWhatTheScreenRefuses(connection, itemCost, request, checkedKind);
    refuseUnknownIds(connection, request, checkedKind);
}

}  // namespace pos

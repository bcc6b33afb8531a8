/*
 * Decides whether a sale may go on to payment and, if not, which message, icon and focus the
 * screen shows. The checks run from location to lines to header and stop at the first refusal, so
 * a user sees one problem at a time. They read the document's quantity, amount and instalment net
 * as they stand, so its totals must be up to date before the call. The document itself is not
 * changed; the sale kind read on the way goes out through the input's checkedKind.
 */
#include "pos/sales/sale_checks.h"

#include "core/error.h"
#include "platform/db/query.h"
#include "pos/pricing/header_checks.h"
#include "pos/sales/sale_document.h"
#include "pos/sales/sale_line_figures.h"
#include "pos/sales/sale_numbers.h"
#include "pos/pricing/transaction_type_check.h"

namespace pos {

namespace {

using platform::MessageIcon;

SaleCheckRefusal saleRefusal(const QString& message, MessageIcon icon = MessageIcon::Exclamation,
                             SaleCheckField focus = SaleCheckField::None, const QString& title = {})
{
    return {message, title, icon, focus};
}

core::Decimal scheduleTotal(const SaleDocument& document)
{
    core::Decimal total;
    for (const Installment& row : document.schedule)
        total += row.amount;
    return total;
}

}  // namespace

std::optional<SaleCheckRefusal> SaleChecks::firstRefusal(const SaleCheckInput& input)
{
    try {
        if (auto refusal = locationRefusal(input))
            return refusal;
        if (auto refusal = lineRefusal(input))
            return refusal;
        return headerRefusal(input);
    } catch (const core::Error& error) {
        return saleRefusal(error.description(), MessageIcon::Critical);
    }
}

std::optional<SaleCheckRefusal> SaleChecks::locationRefusal(const SaleCheckInput& input)
{
    const int locId = input.document->choices.locId;
    const LocationCheck location =
        locId == 0 ? LocationCheck{} : checkLocation(connection_, inventory_, input.user, locId);
    if (location.passed)
        return std::nullopt;
    // A refusal text is shown under the not-authorized title; a failure without one is reported as
    // not found.
    if (!location.refusal.isEmpty())
        return saleRefusal(location.refusal, MessageIcon::Exclamation, SaleCheckField::Location,
                           kNotAuthorizedTitle);
    return saleRefusal(QStringLiteral("Location not found."), MessageIcon::Exclamation, SaleCheckField::Location);
}

std::optional<SaleCheckRefusal> SaleChecks::lineRefusal(const SaleCheckInput& input)
{
    if (!input.checksStock)
        return std::nullopt;
    const SaleDocument& document = *input.document;
    const std::int64_t checkedAs = stockSaleNo(connection_, document.choices.locId, document.choices.docNo);
    SaleLineFigures figures(itemCost_, document);
    const StockReader stock = figures.stock(checkedAs);
    // A line's item in the other lines is the item's whole less the line:
    // summed once, not again for every line.
    const QHash<QString, core::Decimal> itemWholes = itemStockQuantities(document.lines);
    for (const SaleLine& line : document.lines) {
        const core::Decimal quantity = line.stockQty();
        // A returned line has a negative quantity, so a serial number with no stock still passes.
        if (input.rules.serialRequired && stock(line.serialNo, true) < quantity)
            return saleRefusal(QStringLiteral("This Serialized Item %1 has not in balance.").arg(line.itemCode),
                               MessageIcon::Critical);
        // What is left for this line is the stock less the item's other lines. With 10 in stock
        // and lines of 6 and 5, the whole is 11, so the first line has 10 - (11 - 6) = 5 for its 6
        // and is refused.
        if (!input.rules.negativeStockAllowed && !line.itemCode.isEmpty() &&
            stock(line.itemCode, false) - (itemWholes.value(line.itemCode) - quantity) < quantity)
            return saleRefusal(
                QStringLiteral("Item %1 has not in balance and Negative Inventory not allowed.").arg(line.itemCode),
                MessageIcon::Critical);
    }
    return std::nullopt;
}

std::optional<SaleCheckRefusal> SaleChecks::headerRefusal(const SaleCheckInput& input)
{
    const SaleDocument& document = *input.document;
    const SaleChoices& choices = document.choices;
    const core::Decimal quantity = document.totals.quantity;
    if (choices.typeId.isEmpty())
        return saleRefusal(QStringLiteral("Invalid Input. No transaction type has selected."),
                           MessageIcon::Exclamation, SaleCheckField::TransactionType);
    // The check writes into a copy because the document is const here. The copy is handed out
    // before the type's refusal is tested, so checkedKind is filled even when that refusal is
    // returned.
    SaleKind kind = document.kind;
    const TypeCheckResult type = checkTransactionType(connection_, choices.locId, choices.typeId, kind);
    if (input.checkedKind)
        *input.checkedKind = kind;
    if (!type.passed && !type.message.isEmpty())
        return saleRefusal(type.message, MessageIcon::Exclamation, SaleCheckField::TransactionType);
    if (document.kind.customerEnabled && choices.customerId == 0)
        return saleRefusal(QStringLiteral("Invalid Input. No customer has selected."), MessageIcon::Exclamation,
                           SaleCheckField::Customer);
    // Only a sale of positive quantity is held to this rule, so returns get through, and user
    // ADMIN is exempt. An edited sale leaves its own number out of the search, as it would
    // otherwise find itself; a new one passes 0.
    if (choices.typeId.trimmed().toUpper() == QLatin1String("HIRE") && input.user != QLatin1String("ADMIN") &&
        quantity > core::Decimal() &&
        isAlreadyCustomer(choices.locId, choices.customerId, input.editing ? choices.docNo : 0))
        return saleRefusal(QStringLiteral("Customer is already exist and availed installments."),
                           MessageIcon::Critical, SaleCheckField::None, QStringLiteral("Save"));
    // Both must be 0: an exchange whose quantities cancel out but whose amount does not passes
    // this check.
    if (quantity.isZero() && document.totals.amount.isZero())
        return saleRefusal(QStringLiteral("Invalid Operation. Empty document can not be saved."));
    // The comparison is exact, so a net that changed after the schedule was made refuses the sale
    // until the instalments are created again.
    if (document.kind.hireSale && quantity > core::Decimal() && scheduleTotal(document) != document.installment.net)
        return saleRefusal(QStringLiteral("Installments do not match Net Receivable. Create installments again."));
    if (auto refusal = saleReturnRefusal(input))
        return refusal;
    if (quantity.isNegative() && !input.rules.saleReturnRight)
        return saleRefusal(QStringLiteral("You dont have rights to enter/edit sale returns."), MessageIcon::Critical);
    return std::nullopt;
}

std::optional<SaleCheckRefusal> SaleChecks::saleReturnRefusal(const SaleCheckInput& input)
{
    const SaleDocument& document = *input.document;
    if (!document.showsSaleReturnNo())
        return std::nullopt;
    const QString noSoldSale = QStringLiteral("You must select sold document no. for sale return of hire sale.");
    if (input.returnedSaleNo == 0)
        return saleRefusal(noSoldSale, MessageIcon::Exclamation, SaleCheckField::SaleReturnNo);
    // 0 was turned away above, so this can match only a sale that already has a number.
    if (input.returnedSaleNo == document.choices.docNo)
        return saleRefusal(QStringLiteral("Invalid Input, sale document no. and return sold document no. are same."),
                           MessageIcon::Exclamation, SaleCheckField::SaleReturnNo);
    // An unknown number and a plan of another customer, type or location get the same message as
    // an empty box.
    if (!isPlanOfCustomer(document, input.returnedSaleNo))
        return saleRefusal(noSoldSale, MessageIcon::Exclamation, SaleCheckField::SaleReturnNo);
    return std::nullopt;
}

// The query selects a constant 1, so a null scalar can only mean that no plan has this location,
// number, customer and type together.
bool SaleChecks::isPlanOfCustomer(const SaleDocument& document, int soldDocNo)
{
    return !db::scalar(connection_,
                       QStringLiteral("SELECT 1 FROM PSINSTLH WHERE LocID = ? AND DocNo = ? AND CustID = ? AND TypeID = ?"),
                       {document.choices.locId, soldDocNo, document.choices.customerId, document.choices.typeId})
                .isNull();
}

bool SaleChecks::isAlreadyCustomer(int locId, int customerId, int editedDocNo)
{
    return !db::scalar(connection_,
                       QStringLiteral("SELECT 1 FROM PSSALEH WHERE TypeID = 'HIRE' AND LocID = ? AND CustID = ?"
                                      " AND DocNo <> ?"),
                       {locId, customerId, editedDocNo})
                .isNull();
}

}  // namespace pos

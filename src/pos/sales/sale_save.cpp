/*
 * Turns a sale held in memory into its stored rows, within one transaction. saveSaleOn drives the
 * work: it checks the request, hands header and lines to the document store, then renews the
 * receipt and the instalment plan; the helpers above it build the fields and the stock takes.
 * Stock and costs are read in a callback, because they depend on the document number, which a new
 * sale has only once the store has taken it. What an edited sale held must be read before its
 * header is rewritten. An exception leaves the transaction uncommitted, and saveSale then drops
 * the connection.
 */
#include "pos/sales/sale_save.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "costing/item_cost.h"
#include "costing/stock_issue.h"
#include "database/clear_installments.h"
#include "database/document_store.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/sales/sale_input_checks.h"
#include "pos/sales/sale_line_figures.h"
#include "platform/db/saving_connection.h"
#include "pos/sales/sale_store_plan.h"
#include "pos/sales/sale_store_receipt.h"

#include <array>

namespace pos {

namespace {

// Sale lines keep their sale's date, as the cost engine reads stock lines by it.
const database::DocumentTables kSaleTables{QStringLiteral("PSSALEH"), QStringLiteral("PSSALED"), QStringLiteral("DocNo"),
                                           QStringLiteral("DocDate")};

// What an edited sale held before the save rewrites it.
struct StoredSaleLinks {
    // The voucher deleted once the header has been rewritten.
    std::int64_t linkDetId = 0;
    // The sale this one took back until now. The edit may name another or none, so that sale's
    // plan must be looked at again.
    std::optional<std::int64_t> returnedSaleNo;
    // Compared with the new customer, to tell whether the plan has moved to someone else.
    std::int64_t customerId = 0;
};

// Must run before the document store rewrites the row, as the old values are gone afterwards.
// Nothing means that the edited sale no longer exists.
std::optional<StoredSaleLinks> storedSaleLinks(db::Connection& connection, int locId, int docNo)
{
    db::Query query(connection, QStringLiteral("SELECT LinkDetID, RetDocNo, CustID FROM PSSALEH"
                                               " WHERE LocID = ? AND DocNo = ?"));
    query.exec({locId, docNo});
    if (!query.next())
        return std::nullopt;
    StoredSaleLinks links{query.integer("LinkDetID"), std::nullopt, query.integer("CustID")};
    if (!query.isNull("RetDocNo"))
        links.returnedSaleNo = query.integer("RetDocNo");
    return links;
}

// An id left in the choices counts as 0 when the kind has no customer. The header, the receipt and
// the clearing of instalments take the customer from here, so they agree.
std::int64_t saleCustomer(const SaleDocument& document)
{
    return document.kind.customerEnabled ? document.choices.customerId : 0;
}

// The returned hire sale's number, for a hire-sale return only.
std::optional<int> returnedHireSale(const SaleSaveRequest& request)
{
    const int soldDocNo = request.document->remarks.returnOfDocNo;
    // A number left in the remarks is ignored when the document does not show the return number,
    // so it neither reaches RetDocNo nor makes a plan inactive.
    if (!request.document->showsSaleReturnNo() || soldDocNo == 0)
        return std::nullopt;
    return soldDocNo;
}

// An invalid date is written as an empty value, not as a date.
db::Value optionalDate(const QDate& date)
{
    return date.isValid() ? db::Value(date) : db::Value();
}

// LocID and DocNo are not among these fields, because the document key supplies them. The
// distributor, market and trade commissions are stored as 0 when their choice is off, even if the
// totals still hold an amount.
db::Fields saleHeaderFields(const SaleSaveRequest& request)
{
    const SaleDocument& document = *request.document;
    const SaleChoices& choices = document.choices;
    const SaleTotals& totals = document.totals;
    const core::Decimal zero;
    const std::optional<int> returned = returnedHireSale(request);
    return {
        {"DocDate", optionalDate(choices.docDate)},
        {"TypeID", choices.typeId},
        {"CustID", static_cast<long long>(saleCustomer(document))},
        {"PriceList", choices.priceList},
        {"Narration", document.remarks.narration},
        {"OGP", document.remarks.ogpNo},
        {"TotalQty", totals.quantity},
        {"Amount", totals.amount},
        {"tax", totals.salesTax},
        {"AddTax", zero},
        {"Disc", totals.discount},
        {"totamt", totals.billAmount},
        {"OrdNo", static_cast<long long>(core::leadingNumber(choices.orderNo))},
        {"Paid", document.remarks.paid ? 1 : 0},
        {"PartialPaid", document.remarks.partialPaid ? 1 : 0},
        {"Narr1", document.remarks.optionalNarration},
        {"CommDistrb", choices.distributorCommission ? totals.distributorCommission : zero},
        {"CommMarkt", choices.marketCommission ? totals.marketCommission : zero},
        {"CommTrade", choices.tradeCommission ? totals.tradeCommission : zero},
        {"CommSpecial", choices.specialCommission},
        {"CommBonus", choices.bonusCommission},
        {"fed", totals.fed},
        {"TotPromoAmt", totals.promotion},
        {"RetDocNo", returned ? db::Value(*returned) : db::Value()},
        {"InvNo", document.remarks.invoiceNo},
        {"InvDate", optionalDate(document.remarks.invoiceDate)},
    };
}

// The line's five taxes' columns, named once: a long sale would write them
// again for every line.
struct SaleTaxColumns {
    QString rate, amount, account;
};

const std::array<SaleTaxColumns, SaleLine::kTaxes>& saleTaxColumns()
{
    static const std::array<SaleTaxColumns, SaleLine::kTaxes> columns = [] {
        std::array<SaleTaxColumns, SaleLine::kTaxes> named;
        for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
            // Columns count from 1 and the array from 0, so tax 0 gets taxper1, taxamt1 and
            // taxacc1.
            const QString n = QString::number(tax + 1);
            named[tax] = {"taxper" + n, "taxamt" + n, "taxacc" + n};
        }
        return named;
    }();
    return columns;
}

// The cost is passed in, since it depends on the document number. CostAmt multiplies quantity,
// conversion and cost together and rounds the product: 2 cartons of 12 at 5.25 give 126.
db::Fields saleLineFields(const SaleLine& line, bool hireSale, core::Decimal cost)
{
    db::Fields fields;
    // Fifteen fixed fields, three for each tax and two for the promotion. A field added below
    // should be counted here too, to spare a reallocation.
    fields.reserve(15 + 3 * SaleLine::kTaxes + 2);
    fields.insert(fields.end(),
                  {
                      {QStringLiteral("ItemID"), line.itemCode},
                      {QStringLiteral("Unit"), line.unit},
                      {QStringLiteral("conver"), line.conversion},
                      {QStringLiteral("Qty"), line.qty},
                      {QStringLiteral("Rate"), line.rate},
                      {QStringLiteral("Amount"), line.amount},
                      {QStringLiteral("Disc"), line.discount},
                      {QStringLiteral("tax"), line.taxPercent},
                      {QStringLiteral("TaxAmt"), line.taxAmount},
                      {QStringLiteral("TotAmount"), line.exclTaxAmount},
                      {QStringLiteral("SrNo"), line.serialNo},
                      {QStringLiteral("EngNo"), line.engineNo},
                      {QStringLiteral("HireAmt"), hireSale ? line.hireAmount : core::Decimal()},
                      {QStringLiteral("Cost"), cost},
                      {QStringLiteral("CostAmt"),
                       core::Decimal::product({line.qty, line.conversion, cost}, core::Decimal::kPlaces,
                                              core::Decimal::Rounding::HalfAwayFromZero)},
                  });
    const auto& taxColumns = saleTaxColumns();
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
        // A tax without an amount is stored as an empty value, which keeps it apart from an amount
        // of 0.
        const auto& amount = line.taxAmounts.at(tax);
        fields.emplace_back(taxColumns[tax].rate, line.taxRates.at(tax));
        fields.emplace_back(taxColumns[tax].amount, amount ? db::Value(*amount) : db::Value());
        fields.emplace_back(taxColumns[tax].account, line.taxAccounts.at(tax));
    }
    fields.emplace_back(QStringLiteral("PromoRate"), line.promoRate);
    fields.emplace_back(QStringLiteral("PromoAmt"), line.promoAmount);
    return fields;
}

// What the sale's lines of non-zero quantity take from the location.
std::vector<costing::StockTake> saleTakes(const SaleDocument& document)
{
    // Lines without an item code are left out as well, so positions here can differ from those in
    // document.lines.
    std::vector<costing::StockTake> takes;
    for (const SaleLine& line : document.lines)
        if (!line.qty.isZero() && !line.itemCode.isEmpty())
            takes.push_back({line.itemCode, line.serialNo, line.stockQty()});
    return takes;
}

QString shortageMessage(const costing::StockTake& take, costing::Shortage shortage)
{
    // The default case serves every shortage that does not concern a serial number, and its text
    // names the item.
    switch (shortage) {
    case costing::Shortage::NoSerial:
        return QStringLiteral("Invalid Input. Serial No. does not exist.");
    case costing::Shortage::Serial:
        return QStringLiteral("This Serialized Item %1 has not in balance.").arg(take.itemId);
    default:
        return QStringLiteral("Item %1 has not in balance and Negative Inventory not allowed.").arg(take.itemId);
    }
}

// The stock of the lines as of the number taken, behind the other saves
// issuing from the location, so two stations never sell the same stock.
void refuseShortStock(db::Connection& connection, const SaleDocument& document, const LineCheckRules& rules,
                      SaleLineFigures& figures, std::int64_t docNo)
{
    // Kept in a variable because the shortage reports a row of this list, not of the document. If
    // the first line has quantity 0, the second line is row 0 here.
    const std::vector<costing::StockTake> takes = saleTakes(document);
    try {
        costing::checkIssueWithin(connection, document.choices.locId, takes,
                                  {rules.serialRequired, rules.negativeStockAllowed}, figures.stock(docNo));
    } catch (const costing::StockShortageFound& found) {
        throw core::Error(shortageMessage(takes[found.shortage.row], found.shortage.shortage));
    }
}

// Lines of quantity 0 are skipped before their cost is asked for. Costs are read as of the same
// number the stock check used.
std::vector<db::Fields> saleLines(const SaleDocument& document, SaleLineFigures& figures, std::int64_t docNo)
{
    std::vector<db::Fields> rows;
    for (const SaleLine& line : document.lines) {
        if (line.qty.isZero())
            continue;
        rows.push_back(saleLineFields(line, document.kind.hireSale, figures.cost(line.itemCode, docNo)));
    }
    return rows;
}

}  // namespace

PaymentBounds paymentBounds(const SaleDocument& document, core::Decimal serviceCharges)
{
    const core::Decimal bill = document.totals.billAmount;
    // Without a customer the bill must be paid in full: a bill of 500 gives 500 as both least and
    // most.
    if (!document.kind.customerEnabled)
        return {bill, bill};
    // With an advance of 1000, a net of 9000 and service charges of 200, the dialog may take from
    // 1200 up to 10200.
    if (document.kind.hireSale) {
        const core::Decimal advance = document.installment.advance;
        return {advance + serviceCharges, document.installment.net + serviceCharges + advance};
    }
    // Any other customer may pay nothing now, or any part up to the whole bill.
    return {core::Decimal(), bill};
}

QString saleSavedMessage(const SaleSaveResult& result)
{
    // The carriage return is part of the text even when no receipt number follows it.
    QString message = QStringLiteral("Document No. %1 has successfully saved.\r").arg(result.docNo);
    if (result.recId != 0)
        message += QStringLiteral("Payment Receipt No. %1").arg(result.recId);
    return message;
}

namespace {

// request.document must not be null. Each return before the commit gives a result that is not
// saved.
SaleSaveResult saveSaleOn(db::Connection& connection, costing::ItemCost& itemCost, const SaleSaveRequest& request)
{
    const SaleDocument& document = *request.document;
    const int locId = document.choices.locId;
    db::Transaction transaction(connection);
    // Runs ahead of the first write, so a refused sale has changed nothing.
    refuseBadSale(connection, itemCost, request);
    const LineCheckRules stockRules = saleStockRules(connection, request.saleReturnRight);
    SaleLineFigures figures(itemCost, document);

    std::optional<StoredSaleLinks> before;
    if (request.editing) {
        before = storedSaleLinks(connection, locId, document.choices.docNo);
        if (!before)
            return {};
        // Asked only once the sale is known to exist, so a vanished sale ends as not saved and not
        // as locked.
        refuseWhenSaleLocked(connection, locId, document.choices.docNo, request.user);
    }
    // The callback holds the rules, the figures and the document by reference, so content must be
    // used only while these locals live.
    const database::DocumentContent content{
        saleHeaderFields(request),
        [&](std::int64_t docNo) {
            // The stock check comes before the lines are built, so a shortage throws before any
            // line is handed to the store.
            refuseShortStock(connection, document, stockRules, figures, docNo);
            return saleLines(document, figures, docNo);
        },
        request.user,
    };
    // Number 0 asks the store for the location's next number; an edited sale passes its own and is
    // rewritten in place.
    const database::DocumentKey key{{{QStringLiteral("LocID"), locId}}, request.editing ? document.choices.docNo : 0};
    const std::optional<std::int64_t> docNo = database::saveDocumentWithin(connection, kSaleTables, key, content);
    if (!docNo)
        return {};
    // Follows the header's rewrite, because refreshPlanActivity looks for returns in PSSALEH. If
    // an edit moves a return from sale 5 to sale 8, this lets plan 5 become active again and the
    // refresh below makes plan 8 inactive.
    if (before) {
        database::deleteLinkedVoucher(connection, before->linkDetId);
        if (before->returnedSaleNo)
            refreshPlanActivity(connection, locId, *before->returnedSaleNo);
    }
    const std::optional<int> returned = returnedHireSale(request);
    if (returned)
        refreshPlanActivity(connection, locId, *returned);

    std::optional<SaleReceipt> replaced;
    // The old receipt goes even when no money is taken this time, so an edit with amount 0 leaves
    // the sale without one. It is remembered for the new receipt to refer to.
    if (request.editing) {
        replaced = findSaleReceipt(connection, locId, *docNo);
        if (replaced)
            deleteSaleReceipt(connection, locId, *replaced);
    }
    // The receipt number stays 0 unless money was received, and callers read 0 as no receipt.
    SaleSaveResult result{true, *docNo, 0};
    if (!request.payment.amountReceived.isZero()) {
        NewSaleReceipt receipt;
        receipt.locId = locId;
        receipt.docNo = *docNo;
        receipt.docDate = document.choices.docDate;
        receipt.typeId = document.choices.typeId;
        receipt.customerId = saleCustomer(document);
        receipt.narration = document.remarks.narration;
        receipt.amount = request.payment.amountReceived;
        receipt.postDated = request.payment.postDated;
        receipt.completeAtOnce = request.singleUserReceipt;
        receipt.user = request.user;
        receipt.replaced = replaced;
        // Points into the request, which outlives this call.
        receipt.lines = &request.payment.lines;
        result.recId = writeSaleReceipt(connection, receipt);
    }

    // Must be asked before the plan is deleted, or the answer would be no every time.
    const bool hadPlan = request.editing && salePlanExists(connection, locId, *docNo);
    // Does not depend on the new kind: a hire sale edited into another kind must lose its plan.
    if (request.editing)
        deleteSalePlan(connection, locId, *docNo);
    // A return's own plan starts out inactive.
    if (document.kind.hireSale)
        writeSalePlan(connection, *docNo, document, document.remarks.serviceCharges, returned.has_value());
    // Comes after the receipt and the plan are written, so it works on the new rows. A sale that
    // has just lost its plan needs it too, as the customer's payments must be spread over what
    // remains.
    if (document.kind.hireSale || hadPlan)
        database::ClearInstallments(connection, locId, saleCustomer(document));
    // The old customer's receipts no longer reach the plan that moved away from him.
    if (hadPlan && before->customerId != saleCustomer(document))
        database::ClearInstallments(connection, locId, before->customerId);
    // Last of all, so that the receipt, the plan and the sale appear together or not at all.
    transaction.commit();
    return result;
}

}  // namespace

SaleSaveResult saveSale(db::SavingConnection& saving, costing::ItemCost& itemCost, const SaleSaveRequest& request)
{
    try {
        return saveSaleOn(saving.get(), itemCost, request);
    } catch (...) {
        // The transaction inside saveSaleOn has already been unwound here, so the connection is
        // dropped only after it ends. The bare throw passes the same exception on to the caller.
        saving.drop();
        throw;
    }
}

SaleSaveResult saveSale(db::Connection& screen, costing::ItemCost& itemCost, const SaleSaveRequest& request)
{
    // Lives for this call only, so nothing is kept for a next save.
    db::SavingConnection own(screen);
    return saveSale(own, itemCost, request);
}

}  // namespace pos

#include "gl/accountposting/rules/sale_posting_rule.h"

#include "common/inventory.h"
#include "database/sales_detail_tax.h"
#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/narration_text.h"
#include "gl/accountposting/rules/sale_segments.h"
#include "gl/accountposting/segment_account_row.h"
#include "gl/accountposting/unset_account.h"
#include "platform/db/query.h"

namespace gl::accountposting {

namespace {

using core::Decimal;

// The two narrations of a sale: the customer's line names neither the
// customer nor a cash sale; every other line does.
struct SaleNarrations {
    QString customer;
    QString sale;
};

SaleNarrations saleNarrations(db::Connection& company, const db::Query& sale, const QString& controlAccount)
{
    const QString head = QStringLiteral("Doc No. %1 LocID %2").arg(sale.integer("DocNo")).arg(sale.integer("LocID"));
    const QString tail = QStringLiteral(" Dt: %1\r\n%2").arg(narrationDate(sale.date("DocDate")),
                                                            sale.text("Narration").trimmed());
    SaleNarrations narrations{head + tail, {}};
    const auto custId = sale.integer("CustID");
    if (custId == 0) {
        narrations.sale = head + QStringLiteral(" CASH SALE ") + tail;
        return narrations;
    }
    db::Query customer(company, "SELECT SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    customer.exec({controlAccount, static_cast<long long>(custId)});
    narrations.sale = customer.next() ? head + QLatin1Char(' ') + customer.text("SubAccName").trimmed() + tail
                                      : QStringLiteral("Customer not found.");
    return narrations;
}

}  // namespace

SalePostingRule::SalePostingRule()
    : PosPostingRule({QStringLiteral("Sales"), QStringLiteral("Posting Sales..."), &common::Inventory::bookIdSale,
                      FailureForm::Long,
                      {QStringLiteral("PSSALEH"), {QStringLiteral("LocID"), QStringLiteral("DocNo")}, QStringLiteral("LocID")}})
{
}

std::vector<PostingDocument> SalePostingRule::unposted(db::Connection& company)
{
    options_ = readSaleRuleOptions(company);
    return PosPostingRule::unposted(company);
}

std::vector<VoucherLine> SalePostingRule::lines(db::Connection& company, const PostingDocument& document)
{
    if (!options_)
        options_ = readSaleRuleOptions(company);
    const SaleRuleOptions& options = *options_;
    const long long locId = document.keyValues.value(0).toLongLong();
    const long long docNo = document.keyValues.value(1).toLongLong();
    db::Query sale(company, "SELECT * FROM PSSALEH WHERE LocID = ? AND DocNo = ?");
    sale.exec({locId, docNo});
    if (!sale.next())
        throw PostingFailure(QStringLiteral("Sale %1 of location %2 is no longer there.").arg(docNo).arg(locId));
    const QString typeId = sale.text("TypeID");
    db::Query type(company, "SELECT * FROM PSCOLL WHERE LocID = ? AND TypeID = ?");
    type.exec({locId, typeId});
    if (!type.next())
        throw PostingFailure(
            QStringLiteral("Transaction type %1 has no accounts at location %2.").arg(typeId).arg(locId));
    const QString controlAccount = type.text("AccountID");
    if (isUnsetAccount(controlAccount))
        throw PostingFailure(QStringLiteral("No Account code found in transaction types."));
    const SaleNarrations narrations = saleNarrations(company, sale, controlAccount);

    const QString typeWhere = QStringLiteral("transaction type %1 of location %2").arg(typeId).arg(locId);
    std::vector<VoucherLine> lines;
    const auto add = [&](const QString& account, const QString& column, const QString& where, Decimal amount) {
        const Decimal rounded = roundedLine(amount);
        lines.push_back({settledAccount(account, rounded, column, where), 0, narrations.sale, rounded});
    };
    // A line on one of the collection type's accounts.
    const auto addOnType = [&](const char* column, Decimal amount) {
        add(type.text(column), QStringLiteral("PSCOLL.") + QLatin1String(column), typeWhere, amount);
    };
    const Decimal amount = sale.decimal("Amount");
    const Decimal fed = sale.decimal("fed");
    const Decimal discount = sale.decimal("Disc");
    const Decimal promotion = sale.decimal("TotPromoAmt");
    struct Commission {
        const char* amount;
        const char* account;
    };
    // Special before bonus, as the lines are written.
    const Commission commissions[] = {{"CommDistrb", "CommDistr"}, {"CommMarkt", "CommMarket"},
                                      {"CommTrade", "commTrade"},  {"CommSpecial", "commSpecial"},
                                      {"CommBonus", "commBonus"}};
    Decimal bill = amount + fed - discount - promotion;
    // Tax-inclusive prices carry the tax in the amount already.
    if (!options.pricesIncludeTax)
        bill += sale.decimal("tax") + sale.decimal("AddTax");
    for (const Commission& commission : commissions)
        bill -= sale.decimal(commission.amount);
    lines.push_back({controlAccount, int(sale.integer("CustID")), narrations.customer, roundedLine(bill)});
    if (!discount.isZero())
        addOnType("DiscAcc", discount);
    if (!promotion.isZero())
        addOnType("PromoAcc", promotion);
    for (const Commission& commission : commissions)
        if (const Decimal value = sale.decimal(commission.amount); !value.isZero())
            addOnType(commission.account, value);
    if (!fed.isZero())
        addOnType("fed", -fed);
    const QString saleWhere = QStringLiteral("sale %1 of location %2").arg(docNo).arg(locId);
    for (const database::SalesDetailTax& tax : database::sp_GetSalesDetailTax(company, locId, docNo))
        add(tax.payableAcc, QStringLiteral("PSSALED.TaxAcc"), saleWhere, -tax.taxAmt);

    if (options.salesLinkOn) {
        if (isUnsetAccount(type.text("SalesACC")))
            throw PostingFailure(QStringLiteral("Sales Account not configured for location %1").arg(locId));
        // With tax-inclusive prices the sales line is what the bill leaves
        // once the taxes posted are taken out, so the voucher balances.
        addOnType("SalesACC", options.pricesIncludeTax ? -voucherDifference(lines) : -amount);
        if (options.noPost)
            return lines;
    }
    const QString missingRow = QStringLiteral("No %1 Account code found for location %2")
                                   .arg(options.noPost ? QStringLiteral("Sales") : QStringLiteral("Stock"))
                                   .arg(locId);
    // Each segment's sales line rounds the running total, so the lines
    // add up to the rounded amount of all the segments.
    Decimal costOfSales, salesSoFar, salesPosted;
    const std::vector<SaleSegment> segments =
        saleSegments(company, locId, docNo, options.linkOnSegment, options.pricesIncludeTax);
    const SegmentAccountRows segmentRows(company, segmentAsks(int(locId), segments));
    for (std::size_t index = 0; index < segments.size(); ++index) {
        const SaleSegment& segment = segments[index];
        const SegmentAccountRow& accounts = segmentRows.row(index, missingRow);
        const auto addOnSegment = [&](SegmentAccount column, Decimal lineAmount) {
            const Decimal rounded = roundedLine(lineAmount);
            lines.push_back({accounts.account(column, rounded), 0, narrations.sale, rounded});
        };
        // Cost of sales is taken from the stock lines as rounded.
        const Decimal stock = roundedLine(-segment.cost);
        if (!options.noPost) {
            addOnSegment(SegmentAccount::AccRec, stock);
            costOfSales -= stock;
        }
        if (!options.salesLinkOn) {
            salesSoFar += segment.netAmount;
            const Decimal sales = roundedLine(salesSoFar) - salesPosted;
            salesPosted += sales;
            addOnSegment(SegmentAccount::SalesAcc, -sales);
            if (!options.noPost)
                addOnSegment(SegmentAccount::COGSACC, -stock);
        }
    }
    if (options.salesLinkOn)
        addOnType("COGSACC", costOfSales);
    return lines;
}

}  // namespace gl::accountposting

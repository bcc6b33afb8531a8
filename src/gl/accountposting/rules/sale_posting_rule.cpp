#include "gl/accountposting/rules/sale_posting_rule.h"

#include "common/inventory.h"
#include "database/sales_detail_tax.h"
#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/narration_text.h"
#include "gl/accountposting/rules/hire_sale_charges.h"
#include "gl/accountposting/rules/sale_segments.h"
#include "gl/accountposting/segment_account_row.h"
#include "gl/accountposting/unset_account.h"
#include "platform/db/query.h"

#include <functional>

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

// The stock lines of each item segment and, as the options say, the sales
// and cost-of-sales lines that go with them.
void addSaleSegmentLines(db::Connection& company, const SaleRuleOptions& options, long long locId, long long docNo,
                         const QString& narration, const std::function<void(const char*, Decimal)>& addOnType,
                         std::vector<VoucherLine>& lines)
{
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
            lines.push_back({accounts.account(column, rounded), 0, narration, rounded});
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
}

// The customer's line: what the rounded lines it stands against add up to,
// so the voucher balances however each was rounded (a FED of three places,
// tax parts rounded apart from their line's tax). A gap wider than that
// rounding can make (a tax without its account, lines of unknown items) is
// no rounding: the bill stays, and the run lists the voucher. `lines` holds
// the customer's at 0.
Decimal saleCustomerAmount(Decimal bill, const std::vector<VoucherLine>& lines, Decimal roundingRoom)
{
    const Decimal balancing = -voucherDifference(lines);
    return (balancing - roundedLine(bill)).abs() <= roundingRoom ? balancing : roundedLine(bill);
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
    const int custId = int(sale.integer("CustID"));
    // Its amount follows once the lines it stands against are written.
    lines.push_back({controlAccount, custId, narrations.customer, Decimal()});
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
    const std::vector<database::SalesDetailTax> taxes = database::sp_GetSalesDetailTax(company, locId, docNo);
    Decimal taxCredited;
    for (const database::SalesDetailTax& tax : taxes) {
        add(tax.payableAcc, QStringLiteral("PSSALED.TaxAcc"), saleWhere, -tax.taxAmt);
        taxCredited += lines.back().amount;
    }

    if (options.salesLinkOn) {
        if (isUnsetAccount(type.text("SalesACC")))
            throw PostingFailure(QStringLiteral("Sales Account not configured for location %1").arg(locId));
        // Tax-inclusive prices: the sales line is the amount less the
        // taxes posted.
        addOnType("SalesACC", options.pricesIncludeTax ? -(roundedLine(amount) + taxCredited) : -amount);
    }
    if (!options.salesLinkOn || !options.noPost)
        addSaleSegmentLines(company, options, locId, docNo, narrations.sale, addOnType, lines);

    // Half a cent of rounding per line written, and per tax part of each
    // sale line, which its line rounded apart from the line's whole tax.
    const long long saleLines =
        db::scalar(company, QStringLiteral("SELECT COUNT(*) FROM PSSALED WHERE LocID = ? AND DocNo = ?"), {locId, docNo})
            .toLongLong();
    const auto roundedApart = static_cast<long long>(lines.size()) + saleLines * static_cast<long long>(taxes.size() + 1);
    const Decimal roundingRoom = Decimal::fromUnits(Decimal::kScale / 200 * roundedApart);
    lines.front().amount = saleCustomerAmount(bill, lines, roundingRoom);

    const std::optional<std::int64_t> returnedDocNo =
        sale.isNull("RetDocNo") ? std::nullopt : std::optional<std::int64_t>(sale.integer("RetDocNo"));
    if (const Decimal hire = hireSaleCharges(company, locId, docNo, returnedDocNo); !hire.isZero()) {
        const Decimal rounded = roundedLine(hire);
        lines.push_back({settledAccount(type.text("AccountIDR"), rounded, QStringLiteral("PSCOLL.AccountIDR"), typeWhere),
                         custId, narrations.customer, rounded});
        addOnType("UnEarnedAcc", -hire);
    }
    return lines;
}
}  // namespace gl::accountposting

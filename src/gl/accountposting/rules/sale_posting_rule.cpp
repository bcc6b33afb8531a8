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

#include <array>
#include <functional>
#include <map>
#include <optional>

namespace gl::accountposting {

namespace {

using core::Decimal;

// The columns of the sale's collection type (PSCOLL) its lines post to.
const char* const kSaleTypeAccounts[] = {"AccountID", "DiscAcc",     "PromoAcc",  "CommDistr",  "CommMarket",
                                     "commTrade", "commSpecial", "commBonus", "fed",        "SalesACC",
                                     "COGSACC",   "AccountIDR",  "UnEarnedAcc"};

struct SaleCommission {
    const char* amount;
    const char* account;
};
// Special before bonus, as the lines are written.
const SaleCommission kSaleCommissions[] = {{"CommDistrb", "CommDistr"}, {"CommMarkt", "CommMarket"},
                                   {"CommTrade", "commTrade"},  {"CommSpecial", "commSpecial"},
                                   {"CommBonus", "commBonus"}};

// The sale's header with its collection type's accounts, its customer's
// sub-ledger name, its count of lines and its hire charges, read by
// position (readDocumentHeader): the columns of kSaleHeaderRead in this
// order, the commissions and the type's accounts after them.
enum SaleHeaderColumn : int {
    kSaleDocNo = 1,
    kSaleLocId,
    kSaleDocDate,
    kSaleTypeId,
    kSaleCustId,
    kSaleNarration,
    kSaleAmount,
    kSaleFed,
    kSaleDiscount,
    kSalePromotion,
    kSaleTax,
    kSaleAddTax,
    kSaleTypeFound,
    kSaleCustomerFound,
    kSaleCustomerName,
    kSaleLineCount,
    kSaleHireCharges,
    kSaleFirstCommission
};
constexpr int kSaleFirstTypeAccount = kSaleFirstCommission + int(std::size(kSaleCommissions));

HeaderRead saleHeaderRead()
{
    QString columns = QStringLiteral(
        "h.DocNo, h.LocID, h.DocDate, h.TypeID, h.CustID, h.Narration, h.Amount, h.fed, h.Disc, h.TotPromoAmt, h.tax,"
        " h.AddTax, t.TypeID, s.AccountID, s.SubAccName,"
        " (SELECT COUNT(*) FROM PSSALED d WHERE d.LocID = h.LocID AND d.DocNo = h.DocNo), ");
    columns += hireSaleChargesColumn();
    for (const SaleCommission& commission : kSaleCommissions)
        columns += QStringLiteral(", h.") + QLatin1String(commission.amount);
    for (const char* account : kSaleTypeAccounts)
        columns += QStringLiteral(", t.") + QLatin1String(account);
    // A NULL type matches as "", as the type read from the header does.
    return {columns, QStringLiteral("LEFT JOIN PSCOLL t ON t.LocID = h.LocID AND t.TypeID = COALESCE(h.TypeID, '')"
                                    " LEFT JOIN GLAMFSL s ON s.AccountID = t.AccountID AND s.SubAccID = h.CustID")};
}

const HeaderRead kSaleHeaderRead = saleHeaderRead();

struct SaleHeader {
    long long docNo = 0;
    long long locId = 0;
    QDate docDate;
    QString typeId;
    int custId = 0;
    QString narration;
    Decimal amount, fed, discount, promotion, tax, addTax;
    std::array<Decimal, std::size(kSaleCommissions)> commissions;
    bool typeFound = false;
    std::map<QString, QString> typeAccounts;
    // The customer's sub-ledger name; nothing when he has no row.
    std::optional<QString> customerName;
    long long saleLines = 0;
    Decimal hireCharges;
};

SaleHeader readSaleHeader(db::Connection& company, StatementCache& statements, const PostingDocument& document,
                          long long locId, long long docNo)
{
    SaleHeader header;
    readDocumentHeader(company, statements, document, kSaleHeaderRead, [&](const db::Query* row) {
        if (!row)
            throw PostingFailure(QStringLiteral("Sale %1 of location %2 is no longer there.").arg(docNo).arg(locId));
        const db::Query& sale = *row;
        header.docNo = sale.integer(kSaleDocNo);
        header.locId = sale.integer(kSaleLocId);
        header.docDate = sale.date(kSaleDocDate);
        header.typeId = sale.text(kSaleTypeId);
        header.custId = int(sale.integer(kSaleCustId));
        header.narration = sale.text(kSaleNarration);
        header.amount = sale.decimal(kSaleAmount);
        header.fed = sale.decimal(kSaleFed);
        header.discount = sale.decimal(kSaleDiscount);
        header.promotion = sale.decimal(kSalePromotion);
        header.tax = sale.decimal(kSaleTax);
        header.addTax = sale.decimal(kSaleAddTax);
        for (std::size_t index = 0; index < std::size(kSaleCommissions); ++index)
            header.commissions[index] = sale.decimal(kSaleFirstCommission + int(index));
        header.typeFound = !sale.isNull(kSaleTypeFound);
        for (std::size_t index = 0; index < std::size(kSaleTypeAccounts); ++index)
            header.typeAccounts[QLatin1String(kSaleTypeAccounts[index])] = sale.text(kSaleFirstTypeAccount + int(index));
        if (!sale.isNull(kSaleCustomerFound))
            header.customerName = sale.text(kSaleCustomerName);
        header.saleLines = sale.integer(kSaleLineCount);
        header.hireCharges = sale.decimal(kSaleHireCharges);
    });
    return header;
}

// The two narrations of a sale: the customer's line names neither the
// customer nor a cash sale; every other line does.
struct SaleNarrations {
    QString customer;
    QString sale;
};

SaleNarrations saleNarrations(const SaleHeader& sale)
{
    const QString head = QStringLiteral("Doc No. %1 LocID %2").arg(sale.docNo).arg(sale.locId);
    const QString tail = QStringLiteral(" Dt: %1\r\n%2").arg(narrationDate(sale.docDate), sale.narration.trimmed());
    SaleNarrations narrations{head + tail, {}};
    if (sale.custId == 0) {
        narrations.sale = head + QStringLiteral(" CASH SALE ") + tail;
        return narrations;
    }
    narrations.sale = sale.customerName ? head + QLatin1Char(' ') + sale.customerName->trimmed() + tail
                                        : QStringLiteral("Customer not found.");
    return narrations;
}

// The stock lines of each item segment and, as the options say, the sales
// and cost-of-sales lines that go with them.
void addSaleSegmentLines(const SaleSegments& read, const SaleRuleOptions& options, long long locId,
                         const QString& narration, const std::function<void(const char*, Decimal)>& addOnType,
                         std::vector<VoucherLine>& lines)
{
    const std::vector<SaleSegment>& segments = read.segments;
    const SegmentAccountRows& segmentRows = read.accounts;
    for (const SaleSegment& segment : segments)
        if (segment.costMissing)
            throw PostingFailure(QStringLiteral("A line of item segment %1 has no cost.").arg(segment.segment.trimmed()));
    const QString missingRow = QStringLiteral("No %1 Account code found for location %2")
                                   .arg(options.noPost ? QStringLiteral("Sales") : QStringLiteral("Stock"))
                                   .arg(locId);
    // Each segment's sales line rounds the running total, so the lines
    // add up to the rounded amount of all the segments.
    Decimal costOfSales, salesSoFar, salesPosted;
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
    const long long locId = document.keyValues.value(0).toLongLong();
    const long long docNo = document.keyValues.value(1).toLongLong();
    const SaleHeader sale = readSaleHeader(company, statements_, document, locId, docNo);
    if (!options_)
        options_ = readSaleRuleOptions(company);
    const SaleRuleOptions& options = *options_;
    const QString& typeId = sale.typeId;
    if (!sale.typeFound)
        throw PostingFailure(
            QStringLiteral("Transaction type %1 has no accounts at location %2.").arg(typeId).arg(locId));
    const auto typeAccount = [&](const char* column) { return sale.typeAccounts.at(QLatin1String(column)); };
    const QString controlAccount = typeAccount("AccountID");
    if (isUnsetAccount(controlAccount))
        throw PostingFailure(QStringLiteral("No Account code found in transaction types."));
    const SaleNarrations narrations = saleNarrations(sale);

    const QString typeWhere = QStringLiteral("transaction type %1 of location %2").arg(typeId).arg(locId);
    std::vector<VoucherLine> lines;
    const auto add = [&](const QString& account, const QString& column, const QString& where, Decimal amount) {
        const Decimal rounded = roundedLine(amount);
        lines.push_back({settledAccount(account, rounded, column, where), 0, narrations.sale, rounded});
    };
    // A line on one of the collection type's accounts.
    const auto addOnType = [&](const char* column, Decimal amount) {
        add(typeAccount(column), QStringLiteral("PSCOLL.") + QLatin1String(column), typeWhere, amount);
    };
    const Decimal amount = sale.amount;
    const Decimal fed = sale.fed;
    const Decimal discount = sale.discount;
    const Decimal promotion = sale.promotion;
    Decimal bill = amount + fed - discount - promotion;
    // Tax-inclusive prices carry the tax in the amount already.
    if (!options.pricesIncludeTax)
        bill += sale.tax + sale.addTax;
    for (const Decimal& commission : sale.commissions)
        bill -= commission;
    const int custId = sale.custId;
    // Its amount follows once the lines it stands against are written.
    lines.push_back({controlAccount, custId, narrations.customer, Decimal()});
    if (!discount.isZero())
        addOnType("DiscAcc", discount);
    if (!promotion.isZero())
        addOnType("PromoAcc", promotion);
    for (std::size_t index = 0; index < std::size(kSaleCommissions); ++index)
        if (const Decimal value = sale.commissions[index]; !value.isZero())
            addOnType(kSaleCommissions[index].account, value);
    if (!fed.isZero())
        addOnType("fed", -fed);
    const QString saleWhere = QStringLiteral("sale %1 of location %2").arg(docNo).arg(locId);
    // On PostgreSQL the taxes come with the segments.
    std::optional<SaleSegments> segments;
    if (!options.salesLinkOn || !options.noPost)
        segments = saleSegments(company, locId, docNo, options.linkOnSegment, options.pricesIncludeTax, &statements_);
    const std::vector<database::SalesDetailTax> taxes = segments && segments->taxes
                                                            ? *segments->taxes
                                                            : database::sp_GetSalesDetailTax(company, locId, docNo);
    Decimal taxCredited;
    for (const database::SalesDetailTax& tax : taxes) {
        add(tax.payableAcc, QStringLiteral("PSSALED.TaxAcc"), saleWhere, -tax.taxAmt);
        taxCredited += lines.back().amount;
    }

    if (options.salesLinkOn) {
        if (isUnsetAccount(typeAccount("SalesACC")))
            throw PostingFailure(QStringLiteral("Sales Account not configured for location %1").arg(locId));
        // Tax-inclusive prices: the sales line is the amount less the
        // taxes posted.
        addOnType("SalesACC", options.pricesIncludeTax ? -(roundedLine(amount) + taxCredited) : -amount);
    }
    if (segments)
        addSaleSegmentLines(*segments, options, locId, narrations.sale, addOnType, lines);

    // Half a cent of rounding per line written, and per tax part of each
    // sale line, which its line rounded apart from the line's whole tax.
    const auto roundedApart =
        static_cast<long long>(lines.size()) + sale.saleLines * static_cast<long long>(taxes.size() + 1);
    const Decimal roundingRoom = Decimal::fromUnits(Decimal::kScale / 200 * roundedApart);
    lines.front().amount = saleCustomerAmount(bill, lines, roundingRoom);

    if (const Decimal hire = sale.hireCharges; !hire.isZero()) {
        const Decimal rounded = roundedLine(hire);
        lines.push_back({settledAccount(typeAccount("AccountIDR"), rounded, QStringLiteral("PSCOLL.AccountIDR"), typeWhere),
                         custId, narrations.customer, rounded});
        addOnType("UnEarnedAcc", -hire);
    }
    return lines;
}

std::optional<HeaderRead> SalePostingRule::headerRead() const
{
    return kSaleHeaderRead;
}

}  // namespace gl::accountposting

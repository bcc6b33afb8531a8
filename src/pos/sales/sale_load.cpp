/*
 * Reads a stored sale back into a LoadedSale. One statement brings the header with its transaction
 * type and receipt, a second the lines, and a hire sale gets its instalment plan and schedule from
 * two more. Header and lines are read by column position, so each select list and the code that
 * reads it must change together. The type check has to come before the plan, since the kind
 * decides whether there is one to read.
 */
#include "pos/sales/sale_load.h"

#include "platform/db/cell_reader.h"
#include "platform/db/column_conversion.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/sales/sale_store_receipt.h"

#include <QStringList>

#include <array>
#include <iterator>

namespace pos {

namespace {

// The header's columns by position: the statement names them in this order,
// then the type check's and the receipt's.
enum HeaderColumn {
    // Each name stands for the position of the same entry in kHeaderNames; a new column goes into
    // both lists at the same place.
    DocDate, TypeId, CustId, PriceListCode, OrdNo, CommDistrb, CommMarkt, CommTrade, CommSpecial, CommBonus,
    TotalQty, Amount, Tax, Disc, TotAmt, TotPromoAmt, Fed, Narration, Ogp, Narr1, Paid, PartialPaid, InvNo,
    InvDate, RetDocNo, LinkDetId, kHeaderColumns
};
constexpr const char* kHeaderNames[] = {
    "DocDate", "TypeID", "CustID", "PriceList", "OrdNo", "CommDistrb", "CommMarkt", "CommTrade", "CommSpecial",
    "CommBonus", "TotalQty", "Amount", "tax", "Disc", "totamt", "TotPromoAmt", "fed", "Narration", "OGP", "Narr1",
    "Paid", "PartialPaid", "InvNo", "InvDate", "RetDocNo", "LinkDetID"};
// Catches a column added to only one of the lists, but not two names swapped, which would load
// each value into the other's field.
static_assert(std::size(kHeaderNames) == kHeaderColumns);
// The header fills positions 0 to 25, so the type check's columns begin at 26 and the receipt's
// follow directly after them.
constexpr int kTypeColumn = kHeaderColumns;
constexpr int kReceiptColumn = kTypeColumn + kTransactionTypeColumns;

// The header with its type check and its receipt in one statement: a sale
// is opened in two round trips, not four.
QString saleHeaderSql()
{
    QStringList columns;
    for (const char* name : kHeaderNames)
        columns << QStringLiteral("h.") + QLatin1String(name);
    // The left join keeps a sale whose type has no row in ICTRTYP, so the type check can still
    // judge it. The document number is bound before the location, and the joined pieces may add no
    // placeholder of their own.
    return "SELECT " + columns.join(", ") + ", " + transactionTypeColumns() + ", " + saleReceiptColumns() +
           " FROM PSSALEH h LEFT JOIN ICTRTYP t ON t.TypeID = h.TypeID" +
           transactionTypeJoins("h.LocID", "h.TypeID") + saleReceiptJoin() + " WHERE h.DocNo = ? AND h.LocID = ?";
}

void loadSaleHeader(const db::Query& header, LoadedSale& sale)
{
    SaleChoices& choices = sale.document.choices;
    SaleTotals& totals = sale.document.totals;
    choices.docDate = header.date(DocDate);
    choices.typeId = header.text(TypeId);
    choices.customerId = static_cast<int>(header.integer(CustId));
    choices.priceList = header.text(PriceListCode).trimmed();
    choices.orderNo = header.isNull(OrdNo) ? QString() : header.text(OrdNo);
    totals.distributorCommission = header.decimal(CommDistrb);
    totals.marketCommission = header.decimal(CommMarkt);
    totals.tradeCommission = header.decimal(CommTrade);
    // The ticks are derived from the stored amounts: a commission of 12.50 ticks its box, and one
    // of 0 loads as not ticked. FED is treated the same way below.
    choices.distributorCommission = totals.distributorCommission > core::Decimal();
    choices.marketCommission = totals.marketCommission > core::Decimal();
    choices.tradeCommission = totals.tradeCommission > core::Decimal();
    choices.specialCommission = header.decimal(CommSpecial);
    choices.bonusCommission = header.decimal(CommBonus);
    totals.quantity = header.decimal(TotalQty);
    totals.amount = header.decimal(Amount);
    totals.salesTax = header.decimal(Tax);
    totals.discount = header.decimal(Disc);
    totals.billAmount = header.decimal(TotAmt);
    totals.promotion = header.decimal(TotPromoAmt);
    totals.fed = header.decimal(Fed);
    choices.calculateFed = totals.fed > core::Decimal();

    SaleRemarks& remarks = sale.document.remarks;
    remarks.narration = header.text(Narration).trimmed();
    remarks.ogpNo = header.text(Ogp);
    remarks.optionalNarration = header.text(Narr1);
    remarks.paid = header.integer(Paid) == 1;
    remarks.partialPaid = header.integer(PartialPaid) == 1;
    remarks.invoiceNo = header.text(InvNo);
    remarks.invoiceDate = header.date(InvDate);
    // A NULL leaves the field at its default, so a sale that returns nothing is not tied to a
    // document number.
    if (!header.isNull(RetDocNo))
        remarks.returnOfDocNo = static_cast<int>(header.integer(RetDocNo));
    // Only a positive id counts as a voucher; otherwise voucherId keeps its default.
    if (header.integer(LinkDetId) > 0)
        sale.voucherId = header.integer(LinkDetId);
}

// A line's columns in the order loadedSaleLine takes them, each a text or a number.
struct LineColumn {
    const char* sql;
    bool text;
};
// Both the order and the kind of each entry must agree with the calls in loadedSaleLine. The taxes
// come here as rate, amount and account for one tax after the other, unlike the grid, which groups
// all rates, then all amounts, then all accounts.
constexpr LineColumn kLineColumnList[] = {
    {"d.ItemID", true},     {"i.Descp", true},     {"d.Unit", true},      {"d.conver", false},
    {"d.Qty", false},       {"d.Rate", false},     {"d.Amount", false},   {"d.Disc", false},
    {"d.tax", false},       {"d.TaxAmt", false},   {"d.TotAmount", false}, {"d.SrNo", true},
    {"d.EngNo", true},      {"d.HireAmt", false},  {"d.taxper1", false},  {"d.taxamt1", false},
    {"d.taxacc1", true},    {"d.taxper2", false},  {"d.taxamt2", false},  {"d.taxacc2", true},
    {"d.taxper3", false},   {"d.taxamt3", false},  {"d.taxacc3", true},   {"d.taxper4", false},
    {"d.taxamt4", false},   {"d.taxacc4", true},   {"d.taxper5", false},  {"d.taxamt5", false},
    {"d.taxacc5", true},    {"d.PromoRate", false}, {"d.PromoAmt", false}};
constexpr int kLineColumns = int(std::size(kLineColumnList));

QString saleLinesSql()
{
    QStringList columns;
    for (const LineColumn& column : kLineColumnList)
        columns << QLatin1String(column.sql);
    // A line whose item is gone from ICITEM is still loaded, only without its description. DetID
    // keeps the lines in the same order at each load.
    return "SELECT " + columns.join(", ") +
           " FROM PSSALED d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
           " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY d.DetID";
}

// A line's cells made texts and decimals as they are handed over, without a
// QVariant for each number, text or NULL, converted as db::Query converts
// them (a text that is no number reads as 0), then taken in order.
class SaleLineCells final : public db::CellReader {
public:
    // Fills the buffers from the current row through the callbacks below, then sets the taking
    // position back to the first column. It must be called once for each row before anything is
    // taken.
    void read(const db::Query& query)
    {
        query.readRow(kLineColumns, *this);
        next_ = 0;
    }
    // Moves the text out, so each one can be taken only once a row. The assertion catches a call
    // out of step with kLineColumnList, but only in builds that keep assertions.
    QString text()
    {
        Q_ASSERT(kLineColumnList[next_].text);
        return std::move(texts_[next_++]);
    }
    core::Decimal decimal()
    {
        Q_ASSERT(!kLineColumnList[next_].text);
        return numbers_[next_++];
    }

private:
    // Every column's kind is known, so PostgreSQL may hand its own texts.
    bool takesServerText() const override { return true; }
    bool isText() const { return kLineColumnList[column_].text; }
    // Notes which column the next value belongs to; the value callbacks then choose text or number
    // by that column's kind, not by the type the database sent.
    void at(int index) override { column_ = std::size_t(index); }
    void integer(std::int64_t value) override
    {
        // A whole number in a text column becomes its digits, so a serial number of 1024 arrives
        // as "1024"; in a number column it becomes a decimal.
        if (isText())
            texts_[column_] = QString::number(value);
        else
            numbers_[column_] = db::wholeToDecimal(value).value_or(core::Decimal());
    }
    void real(double value) override
    {
        if (isText())
            texts_[column_] = QVariant(value).toString();
        else
            numbers_[column_] = db::realToDecimal(value).value_or(core::Decimal());
    }
    void text(const char* utf8, qsizetype size) override
    {
        if (isText())
            texts_[column_] = QString::fromUtf8(utf8, size);
        else
            numbers_[column_] = db::textToDecimal(utf8, size).value_or(core::Decimal());
    }
    // A NULL arrives here too, and ends up as an empty text or as 0.
    void variant(const QVariant& value) override
    {
        if (isText())
            texts_[column_] = value.toString();
        else
            numbers_[column_] = db::toDecimal(value).value_or(core::Decimal());
    }

    // Both arrays have a slot for every column, and a column uses only the one of its kind:
    // d.conver, at position 3, fills numbers_[3] and leaves texts_[3] empty. That lets one index
    // serve both.
    std::array<QString, kLineColumns> texts_;
    std::array<core::Decimal, kLineColumns> numbers_;
    std::size_t column_ = 0;
    std::size_t next_ = 0;
};

// Each call takes the next column, so the order of these statements decides which value lands in
// which field. Moving, adding or dropping one shifts everything after it.
void loadedSaleLine(SaleLineCells& read, SaleLine& line)
{
    line.itemCode = read.text();
    line.description = read.text();
    line.unit = read.text();
    line.conversion = read.decimal();
    line.qty = read.decimal();
    line.rate = read.decimal();
    line.amount = read.decimal();
    line.discount = read.decimal();
    line.taxPercent = read.decimal();
    line.taxAmount = read.decimal();
    line.exclTaxAmount = read.decimal();
    line.serialNo = read.text();
    line.engineNo = read.text();
    line.hireAmount = read.decimal();
    // Three columns are taken for each tax: positions 14 to 16 for the first, 17 to 19 for the
    // second, up to 28 for the fifth. The amount is set in every case, a stored NULL as 0.
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
        line.taxRates.at(tax) = read.decimal();
        line.taxAmounts.at(tax) = read.decimal();
        line.taxAccounts.at(tax) = read.text();
    }
    line.promoRate = read.decimal();
    line.promoAmount = read.decimal();
}

// A line's discount ticks "Calculate Discount", or the recompute would zero it.
void loadSaleLines(db::Connection& connection, int locId, int docNo, SaleDocument& document)
{
    static const QString sql = saleLinesSql();
    db::Query& query = connection.prepared(sql);
    query.exec({docNo, locId});
    // One reader serves all rows, so its buffers are not built anew for each line.
    SaleLineCells cells;
    while (query.next()) {
        cells.read(query);
        SaleLine& line = document.lines.emplace_back();
        loadedSaleLine(cells, line);
        if (!line.discount.isZero())
            document.choices.priceListDiscount = true;
    }
}

void loadSalePlan(db::Connection& connection, int locId, int docNo, LoadedSale& sale)
{
    SaleDocument& document = sale.document;
    db::Query plan(connection, QStringLiteral("SELECT HireAmt, Advance, ServiceAmt, InstNos, InsType, NearRound"
                                              " FROM PSINSTLH WHERE DocNo = ? AND LocID = ?"));
    plan.exec({docNo, locId});
    // Without a PSINSTLH row the plan, the advance and the charges keep their defaults, and the
    // schedule is still read.
    if (plan.next()) {
        document.installment.hireCharges = plan.decimal("HireAmt");
        document.installment.advance = plan.decimal("Advance");
        document.remarks.serviceCharges = plan.decimal("ServiceAmt");
        document.plan.count = plan.decimal("InstNos");
        document.plan.type = static_cast<int>(plan.integer("InsType"));
        document.plan.roundingStep = plan.decimal("NearRound");
    }
    db::Query rows(connection, QStringLiteral("SELECT InsNo, dueDate, prAmt, hcAmt, InsAmt FROM PSINSTLD"
                                              " WHERE DocID = ? AND LocID = ? ORDER BY InsNo"));
    // PSINSTLD names its document column DocID where PSINSTLH has DocNo; both are given the same
    // number, followed by the location.
    rows.exec({docNo, locId});
    while (rows.next())
        document.schedule.push_back({static_cast<int>(rows.integer("InsNo")), rows.date("dueDate"),
                                     rows.decimal("prAmt"), rows.decimal("hcAmt"), rows.decimal("InsAmt")});
}

}  // namespace

// Returns nothing when no header matches the number and location; a header without lines still
// gives a sale, with an empty list.
std::optional<LoadedSale> loadSale(db::Connection& connection, int locId, int docNo, const QString& user)
{
    // Kept statements: a sale is opened one after another on the same connection.
    static const QString headerSql = saleHeaderSql();
    db::Query& header = connection.prepared(headerSql);
    header.exec({docNo, locId});
    if (!header.next())
        return std::nullopt;
    LoadedSale sale;
    sale.document.choices.locId = locId;
    sale.document.choices.docNo = docNo;
    loadSaleHeader(header, sale);
    // Given the document's kind to fill, on which the hire sale test below depends.
    sale.typeCheck = checkTransactionTypeRow(header, kTypeColumn, locId, sale.document.kind);
    sale.editable = saleIsEditable(saleReceiptOf(header, kReceiptColumn), user);
    // Ends the header statement before the lines are queried on the same connection. It must stay
    // after the type check and the receipt, as both still read from the header's row.
    header.readToEnd();
    loadSaleLines(connection, locId, docNo, sale.document);
    if (sale.document.kind.hireSale)
        loadSalePlan(connection, locId, docNo, sale);
    return sale;
}

}  // namespace pos

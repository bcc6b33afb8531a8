#include "pos/sales/sale_load.h"

#include "platform/db/column_conversion.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "pos/sales/sale_store_receipt.h"

#include <QHash>
#include <QStringList>

namespace pos {

namespace {

void loadSaleHeader(db::Query& header, LoadedSale& sale)
{
    SaleChoices& choices = sale.document.choices;
    SaleTotals& totals = sale.document.totals;
    choices.docDate = header.date("DocDate");
    choices.typeId = header.text("TypeID");
    choices.customerId = static_cast<int>(header.integer("CustID"));
    choices.priceList = header.text("PriceList").trimmed();
    choices.orderNo = header.isNull("OrdNo") ? QString() : header.text("OrdNo");
    totals.distributorCommission = header.decimal("CommDistrb");
    totals.marketCommission = header.decimal("CommMarkt");
    totals.tradeCommission = header.decimal("CommTrade");
    choices.distributorCommission = totals.distributorCommission > core::Decimal();
    choices.marketCommission = totals.marketCommission > core::Decimal();
    choices.tradeCommission = totals.tradeCommission > core::Decimal();
    choices.specialCommission = header.decimal("CommSpecial");
    choices.bonusCommission = header.decimal("CommBonus");
    totals.quantity = header.decimal("TotalQty");
    totals.amount = header.decimal("Amount");
    totals.salesTax = header.decimal("tax");
    totals.discount = header.decimal("Disc");
    totals.billAmount = header.decimal("totamt");
    totals.promotion = header.decimal("TotPromoAmt");
    totals.fed = header.decimal("fed");
    choices.calculateFed = totals.fed > core::Decimal();

    SaleRemarks& remarks = sale.document.remarks;
    remarks.narration = header.text("Narration").trimmed();
    remarks.ogpNo = header.text("OGP");
    remarks.optionalNarration = header.text("Narr1");
    remarks.paid = header.integer("Paid") == 1;
    remarks.partialPaid = header.integer("PartialPaid") == 1;
    remarks.invoiceNo = header.text("InvNo");
    remarks.invoiceDate = header.date("InvDate");
    if (!header.isNull("RetDocNo"))
        remarks.returnOfDocNo = static_cast<int>(header.integer("RetDocNo"));
    if (header.integer("LinkDetID") > 0)
        sale.voucherId = header.integer("LinkDetID");
}

// The positions of a line's columns in the result, found once per load:
// reading a hundred lines by name would look every name up again.
class SaleLineColumns {
public:
    explicit SaleLineColumns(const db::Query& query)
    {
        for (int i = 0; i < query.columnCount(); ++i)
            positions_[query.columnName(i).toLower()] = i;
    }
    int operator()(const QString& name) const { return positions_.value(name.toLower(), -1); }

private:
    QHash<QString, int> positions_;
};

struct SaleLineReader {
    const db::Query& query;
    const std::vector<int>& at;
    std::size_t next = 0;

    QString text() { return query.value(at[next++]).toString(); }
    core::Decimal decimal() { return db::toDecimal(query.value(at[next++])).value_or(core::Decimal()); }
};

const QStringList& saleLineColumnNames()
{
    static const QStringList names = [] {
        QStringList list{"ItemID", "ItemDescp", "Unit", "conver", "Qty", "Rate", "Amount", "Disc", "tax", "TaxAmt",
                         "TotAmount", "SrNo", "EngNo", "HireAmt"};
        for (int tax = 1; tax <= SaleLine::kTaxes; ++tax)
            list << QString("taxper%1").arg(tax) << QString("taxamt%1").arg(tax) << QString("taxacc%1").arg(tax);
        list << "PromoRate" << "PromoAmt";
        return list;
    }();
    return names;
}

SaleLine loadedSaleLine(SaleLineReader read)
{
    SaleLine line;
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
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
        line.taxRates.at(tax) = read.decimal();
        line.taxAmounts.at(tax) = read.decimal();
        line.taxAccounts.at(tax) = read.text();
    }
    line.promoRate = read.decimal();
    line.promoAmount = read.decimal();
    return line;
}

// A line's discount ticks "Calculate Discount", or the recompute would zero it.
void loadSaleLines(db::Connection& connection, int locId, int docNo, SaleDocument& document)
{
    db::Query& query = connection.prepared(QStringLiteral("SELECT d.*, i.Descp AS ItemDescp FROM PSSALED d"
                                                          " LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
                                                          " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY d.DetID"));
    query.exec({docNo, locId});
    std::vector<int> positions;
    while (query.next()) {
        if (positions.empty()) {
            const SaleLineColumns columns(query);
            for (const QString& name : saleLineColumnNames())
                positions.push_back(columns(name));
        }
        document.lines.push_back(loadedSaleLine({query, positions}));
        if (!document.lines.back().discount.isZero())
            document.choices.priceListDiscount = true;
    }
}

void loadSalePlan(db::Connection& connection, int locId, int docNo, LoadedSale& sale)
{
    SaleDocument& document = sale.document;
    db::Query plan(connection, QStringLiteral("SELECT HireAmt, Advance, ServiceAmt, InstNos, InsType, NearRound"
                                              " FROM PSINSTLH WHERE DocNo = ? AND LocID = ?"));
    plan.exec({docNo, locId});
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
    rows.exec({docNo, locId});
    while (rows.next())
        document.schedule.push_back({static_cast<int>(rows.integer("InsNo")), rows.date("dueDate"),
                                     rows.decimal("prAmt"), rows.decimal("hcAmt"), rows.decimal("InsAmt")});
}

}  // namespace

std::optional<LoadedSale> loadSale(db::Connection& connection, int locId, int docNo, const QString& user)
{
    // Kept statements: a sale is opened one after another on the same connection.
    db::Query& header = connection.prepared(QStringLiteral("SELECT * FROM PSSALEH WHERE DocNo = ? AND LocID = ?"));
    header.exec({docNo, locId});
    if (!header.next())
        return std::nullopt;
    LoadedSale sale;
    sale.document.choices.locId = locId;
    sale.document.choices.docNo = docNo;
    loadSaleHeader(header, sale);
    header.readToEnd();
    loadSaleLines(connection, locId, docNo, sale.document);
    sale.typeCheck = checkTransactionType(connection, locId, sale.document.choices.typeId, sale.document.kind);
    if (sale.document.kind.hireSale)
        loadSalePlan(connection, locId, docNo, sale);
    sale.editable = saleIsEditable(connection, locId, docNo, user);
    return sale;
}

}  // namespace pos

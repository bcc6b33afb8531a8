#include "pos/sales/sale_load.h"

#include "platform/db/query.h"
#include "pos/sales/sale_store_receipt.h"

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

    SaleHeaderTexts& texts = sale.texts;
    texts.narration = header.text("Narration").trimmed();
    texts.ogp = header.text("OGP");
    texts.narr1 = header.text("Narr1");
    texts.paid = header.integer("Paid") == 1;
    texts.partialPaid = header.integer("PartialPaid") == 1;
    texts.invoiceNo = header.text("InvNo");
    texts.invoiceDate = header.date("InvDate");
    if (!header.isNull("RetDocNo"))
        texts.returnedSaleNo = static_cast<int>(header.integer("RetDocNo"));
    if (header.integer("LinkDetID") > 0)
        sale.voucherId = header.integer("LinkDetID");
}

SaleLine loadedSaleLine(const db::Query& query)
{
    SaleLine line;
    line.itemCode = query.text("ItemID");
    line.description = query.text("ItemDescp");
    line.unit = query.text("Unit");
    line.conversion = query.decimal("conver");
    line.qty = query.decimal("Qty");
    line.rate = query.decimal("Rate");
    line.amount = query.decimal("Amount");
    line.discount = query.decimal("Disc");
    line.taxPercent = query.decimal("tax");
    line.taxAmount = query.decimal("TaxAmt");
    line.exclTaxAmount = query.decimal("TotAmount");
    line.serialNo = query.text("SrNo");
    line.engineNo = query.text("EngNo");
    line.hireAmount = query.decimal("HireAmt");
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
        const QString n = QString::number(tax + 1);
        line.taxRates.at(tax) = query.decimal("taxper" + n);
        line.taxAmounts.at(tax) = query.decimal("taxamt" + n);
        line.taxAccounts.at(tax) = query.text("taxacc" + n);
    }
    line.promoRate = query.decimal("PromoRate");
    line.promoAmount = query.decimal("PromoAmt");
    return line;
}

// A line's discount ticks "Calculate Discount", or the recompute would zero it.
void loadSaleLines(db::Connection& connection, int locId, int docNo, SaleDocument& document)
{
    db::Query query(connection, QStringLiteral("SELECT d.*, i.Descp AS ItemDescp FROM PSSALED d"
                                               " LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
                                               " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY d.DetID"));
    query.exec({docNo, locId});
    while (query.next()) {
        document.lines.push_back(loadedSaleLine(query));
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
        sale.texts.serviceCharges = plan.decimal("ServiceAmt");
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

bool saleIsEditable(db::Connection& connection, int locId, std::int64_t docNo, const QString& user)
{
    const auto receipt = findSaleReceipt(connection, locId, docNo);
    return !receipt || receipt->open || user == QLatin1String("ADMIN");
}

std::optional<LoadedSale> loadSale(db::Connection& connection, int locId, int docNo, const QString& user)
{
    db::Query header(connection, QStringLiteral("SELECT * FROM PSSALEH WHERE DocNo = ? AND LocID = ?"));
    header.exec({docNo, locId});
    if (!header.next())
        return std::nullopt;
    LoadedSale sale;
    sale.document.choices.locId = locId;
    sale.document.choices.docNo = docNo;
    loadSaleHeader(header, sale);
    loadSaleLines(connection, locId, docNo, sale.document);
    sale.typeCheck = checkTransactionType(connection, locId, sale.document.choices.typeId, sale.document.kind);
    if (sale.document.kind.hireSale)
        loadSalePlan(connection, locId, docNo, sale);
    sale.editable = saleIsEditable(connection, locId, docNo, user);
    return sale;
}

}  // namespace pos

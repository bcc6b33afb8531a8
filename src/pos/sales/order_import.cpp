/*
 * Turns an open sales order into a sale: the header query fills the choices and the price list,
 * each outstanding row becomes a line, and the type check, line taxes and totals follow in that
 * order. The caller sets the location in the document's choices first, as both queries read it.
 * The order of steps matters, since the line taxes use the price list, the sale kind and the lines
 * already in the document.
 */
#include "pos/sales/order_import.h"

#include "core/leading_number.h"
#include "platform/db/query.h"
#include "pos/sales/sale_document.h"

namespace pos {

namespace {

using core::Decimal;

SaleLine orderLine(const db::Query& query)
{
    SaleLine line;
    line.itemCode = query.text("ItemID");
    line.description = query.text("ItemDescp");
    line.unit = query.text("Unit");
    line.conversion = query.decimal("Conver");
    line.qty = query.decimal("QtyOutStand");
    line.rate = query.decimal("Rate");
    line.amount = Decimal::product({line.qty, line.rate, line.conversion}, Decimal::kPlaces,
                                   Decimal::Rounding::HalfAwayFromZero);
    const Decimal ordered = query.decimal("Qty");
    // An order line of 10 with discount 50 and 4 outstanding gets 50 × 4 / 10 = 20.00. An ordered
    // quantity of 0 skips the division and leaves the discount at its initial value.
    if (!ordered.isZero())
        line.discount = Decimal::quotient({query.decimal("Disc"), line.qty}, {ordered}, 2,
                                          Decimal::Rounding::HalfAwayFromZero);
    line.taxPercent = query.decimal("Tax");
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
        // The arrays count from 0, the columns from 1: index 0 reads taxper1 and TaxAcc1.
        const QString n = QString::number(tax + 1);
        line.taxRates.at(tax) = query.decimal("taxper" + n);
        line.taxAccounts.at(tax) = query.text("TaxAcc" + n);
    }
    line.promoRate = query.decimal("PromoRate");
    line.promoAmount = Decimal::product({line.qty, line.promoRate, line.conversion}, Decimal::kPlaces,
                                        Decimal::Rounding::HalfAwayFromZero);
    return line;
}

}  // namespace

std::optional<ImportedOrder> importOrder(db::Connection& connection, const QString& orderNoText, QDate currentDate,
                                         SaleDocument& document)
{
    SaleChoices& choices = document.choices;
    const std::int64_t orderNo = core::leadingNumber(orderNoText);
    db::Query header(connection, QStringLiteral("SELECT TypeID, CustID, PriceList, Narration FROM PSORDHV"
                                                " WHERE DocNo = ? AND LocID = ?"));
    header.exec({static_cast<long long>(orderNo), choices.locId});
    if (!header.next())
        return std::nullopt;
    ImportedOrder imported;
    choices.docDate = currentDate;
    choices.typeId = header.text("TypeID");
    choices.customerId = static_cast<int>(header.integer("CustID"));
    document.setPriceList(PriceList::load(connection, header.text("PriceList")));
    imported.narration = header.text("Narration");

    db::Query lines(connection, QStringLiteral("SELECT s.*, i.Descp AS ItemDescp FROM ORDSTAT s"
                                               " JOIN ICITEMV i ON i.ItemID = s.ItemID"
                                               " WHERE s.DocNo = ? AND s.LocID = ? ORDER BY s.DetID"));
    lines.exec({static_cast<long long>(orderNo), choices.locId});
    std::vector<SaleLine> imports;
    while (lines.next())
        imports.push_back(orderLine(lines));
    // Reads the sale kind into the document, where the customer test below and the line taxes use
    // it.
    imported.typeCheck = checkTransactionType(connection, choices.locId, choices.typeId, document.kind);
    if (!document.kind.customerEnabled)
        choices.customerId = 0;
    // Without outstanding lines the document keeps the lines it had, and the totals are taken over
    // those.
    if (!imports.empty()) {
        document.lines = std::move(imports);
        for (int row = 0; row < static_cast<int>(document.lines.size()); ++row)
            document.calcLineTax(row);
    }
    imported.totalsFailure = document.calcTotals();
    return imported;
}

}  // namespace pos

/*
 * Keeps sales orders as one header row in PSOrdH and their lines in PSOrdD, both found by location
 * and document number. Saving computes the totals, runs the checks and only then turns the
 * document into field lists for saveDocument. Loading goes the other way and reads the location
 * from the order it is given, so the caller must set that first. Deleting refuses an order that a
 * sale refers to. Fresh lines for a whole price list are also built here, without touching the
 * order tables.
 */
#include "pos/orders/order_store.h"

#include "core/error.h"
#include "database/document_number.h"
#include "database/document_store.h"
#include "database/line_unit_check.h"
#include "database/item_by_any_code.h"
#include "database/usage_check.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "pos/orders/order_document.h"
#include "pos/orders/order_input_checks.h"
#include "pos/pricing/sale_item_lookup.h"

namespace pos {

namespace {

using core::Decimal;

const database::DocumentTables kOrderTables{QStringLiteral("PSOrdH"), QStringLiteral("PSOrdD")};

// Orders are numbered within a location, so the same number can exist at two of them. Whatever
// reads or writes an order must carry the location as well.
db::Fields locationScope(int locId)
{
    return {{QStringLiteral("LocID"), locId}};
}

// A box's number, or the save's refusal naming the box.
Decimal savedNumber(const QString& text, const QString& box)
{
    const auto number = boxNumber(text);
    if (!number)
        throw core::Error(QString("Invalid value \"%1\" in %2.").arg(text, box));
    return *number;
}

// A blank account, even one of spaces only, is stored as null. Other text is stored as it stands,
// including spaces around it.
db::Value accountOrNull(const QString& account)
{
    return account.trimmed().isEmpty() ? db::Value() : db::Value(account);
}

// Keeps an amount that was not worked out (null) apart from one that came to zero.
db::Value amountOrNull(const std::optional<Decimal>& amount)
{
    return amount ? db::Value(*amount) : db::Value();
}

// Takes the amounts from order.totals, so computeTotals must have run. Text in a commission box is
// read only when its switch is ticked: with Market unticked, "2.5" or even unreadable text is
// stored as zero. Special, Bonus and FED are read each time and can refuse the save.
db::Fields headerFields(const OrderDocument& order)
{
    const OrderHeader& header = order.header;
    const OrderBoxes& boxes = order.boxes;
    const OrderSwitches& switches = order.switches;
    const auto commission = [](bool ticked, const QString& text, const QString& box) {
        return ticked ? savedNumber(text, box) : Decimal();
    };
    return {{"docdate", header.docDate},
            {"TypeID", header.typeId},
            {"CustID", header.customerId},
            {"PriceList", header.priceList},
            {"Narration", header.narration},
            {"TotalQty", order.totals.quantity},
            {"Amount", order.totals.amount},
            {"Tax", order.totals.salesTax},
            {"AddTax", Decimal()},
            {"Disc", order.totals.discount},
            {"totamt", order.totals.billAmount},
            {"CommDistrb", commission(switches.distributor, boxes.distributor, "Distributer")},
            {"CommMarkt", commission(switches.market, boxes.market, "Market")},
            {"CommTrade", commission(switches.trade, boxes.trade, "Trade")},
            {"CommSpecial", savedNumber(boxes.special, "Special")},
            {"CommBonus", savedNumber(boxes.bonus, "Bonus")},
            {"FED", savedNumber(boxes.fed, "FED")},
            {"TotPromoAmt", order.totals.promotion}};
}

// The column names must match those storedLine reads. The description is left out, because
// loadOrder takes it from the item table.
db::Fields lineFields(const SaleLine& line)
{
    db::Fields fields{{"ItemID", line.itemCode},   {"Unit", line.unit},          {"Conver", line.conversion},
                      {"Qty", line.qty},           {"Rate", line.rate},          {"Amount", line.amount},
                      {"Disc", line.discount},     {"Tax", line.taxPercent},     {"TaxAmt", line.taxAmount},
                      {"TotAmount", line.exclTaxAmount}};
    // Taxes count from 0 in the line but from 1 in the table: index 0 goes to taxper1 and index 4
    // to TaxPer5.
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
        fields.emplace_back(tax == 4 ? QStringLiteral("TaxPer5") : QString("taxper%1").arg(tax + 1),
                            line.taxRates[tax]);
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
        fields.emplace_back(QString("TaxAmt%1").arg(tax + 1), amountOrNull(line.taxAmounts[tax]));
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
        fields.emplace_back(QString("TaxAcc%1").arg(tax + 1), accountOrNull(line.taxAccounts[tax]));
    fields.emplace_back("PromoRate", line.promoRate);
    fields.emplace_back("PromoAmt", line.promoAmount);
    return fields;
}

// The reverse of lineFields. The row must also carry Descp, which is not a column lineFields
// writes but comes from the join in loadOrder.
SaleLine storedLine(const db::Query& row)
{
    SaleLine line;
    line.itemCode = row.text("ItemID");
    line.description = row.text("Descp");
    line.unit = row.text("Unit");
    line.conversion = row.decimal("Conver");
    line.qty = row.decimal("Qty");
    line.rate = row.decimal("Rate");
    line.amount = row.decimal("Amount");
    line.discount = row.decimal("Disc");
    line.taxPercent = row.decimal("Tax");
    line.taxAmount = row.decimal("TaxAmt");
    line.exclTaxAmount = row.decimal("TotAmount");
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
        const QString n = QString::number(tax + 1);
        line.taxRates[tax] = row.decimal(tax == 4 ? QStringLiteral("TaxPer5") : "taxper" + n);
        line.taxAmounts[tax] = row.decimal("TaxAmt" + n);
        line.taxAccounts[tax] = row.text("TaxAcc" + n);
    }
    line.promoRate = row.decimal("PromoRate");
    line.promoAmount = row.decimal("PromoAmt");
    return line;
}

QString plain(Decimal value)
{
    return value.toPlainString();
}

}  // namespace

// Location 0 means none is chosen; it gives 0 without asking the database.
std::int64_t nextOrderNo(db::Connection& connection, int locId)
{
    if (locId == 0)
        return 0;
    return database::nextNumber(connection, {kOrderTables.header, kOrderTables.numberColumn, locationScope(locId)});
}

// The order is not const because computeTotals updates its totals, which headerFields then reads.
// The checks stand before saveDocument, so a refused order writes nothing.
std::optional<std::int64_t> saveOrder(db::Connection& connection, OrderDocument& order, std::int64_t editedNo,
                                      const QString& user)
{
    if (const auto failure = order.computeTotals())
        throw core::Error("The totals could not be computed: " + *failure);
    refuseBadOrder(connection, order, user);
    std::vector<database::LineUnit> units;
    // Checks the units of just the lines that will be written. The test for a zero quantity must
    // stay the same as in content.lines below.
    for (const SaleLine& line : order.lines)
        if (!line.qty.isZero())
            units.push_back({line.itemCode, line.unit, line.conversion});
    database::refuseForeignUnits(connection, units);
    database::DocumentContent content;
    content.header = headerFields(order);
    content.user = user;
    content.posted = true;
    // Lines with no quantity are skipped: quantities 2, 0 and 5 give two rows. The order is
    // captured by reference, which holds because the function is used while saveOrder is still
    // running.
    content.lines = [&order](std::int64_t) {
        std::vector<db::Fields> lines;
        for (const SaleLine& line : order.lines)
            if (!line.qty.isZero())
                lines.push_back(lineFields(line));
        return lines;
    };
    return database::saveDocument(connection, kOrderTables, {locationScope(order.header.locId), editedNo}, content);
}

// Looks in the location already set in order.header. Missing returns before the order is changed.
// HeaderOnly means the header was taken over but no line rows were found, and the assignment to
// order.lines is then skipped.
OrderLoad loadOrder(db::Connection& connection, OrderDocument& order, std::int64_t docNo)
{
    db::Query header(connection, "SELECT * FROM PSOrdH WHERE DocNo = ? AND LocID = ?");
    header.exec({static_cast<long long>(docNo), order.header.locId});
    if (!header.next())
        return OrderLoad::Missing;
    OrderHeader& head = order.header;
    head.docDate = header.date("docdate");
    head.typeId = header.text("TypeID");
    head.customerId = static_cast<int>(header.integer("CustID"));
    head.narration = header.text("Narration").trimmed();
    OrderBoxes& boxes = order.boxes;
    const Decimal distributor = header.decimal("CommDistrb");
    const Decimal market = header.decimal("CommMarkt");
    const Decimal trade = header.decimal("CommTrade");
    const Decimal special = header.decimal("CommSpecial");
    const Decimal bonus = header.decimal("CommBonus");
    boxes.distributor = plain(distributor);
    boxes.market = plain(market);
    boxes.trade = plain(trade);
    boxes.special = plain(special);
    boxes.bonus = plain(bonus);
    OrderSwitches& switches = order.switches;
    // No switch is stored, so it is derived from the amount: a market commission of 2.5 ticks
    // Market, and zero leaves it unticked. This matches headerFields, which stores zero for an
    // unticked one.
    switches.distributor = distributor > Decimal();
    switches.market = market > Decimal();
    switches.trade = trade > Decimal();
    order.totals.billAmount = header.decimal("totamt");
    boxes.fed = plain(header.decimal("FED"));
    // For example 2, 1.5, 0, 0.5 and 0 give a net commission of 4.
    boxes.netCommission = plain(distributor + market + trade + special + bonus);
    // The price list's name is taken out of the row before the header query is read to its end,
    // and only then does PriceList::load use the same connection.
    const QString priceList = header.text("PriceList").trimmed();
    header.readToEnd();
    order.setPriceList(PriceList::load(connection, priceList));

    // The left join keeps a line whose item is no longer in ICITEM; it just has no description.
    // DetID gives the lines a fixed order.
    db::Query lines(connection, "SELECT d.*, i.Descp FROM PSOrdD d LEFT JOIN ICITEM i ON i.ItemID = d.ItemID"
                                " WHERE d.DocNo = ? AND d.LocID = ? ORDER BY d.DetID");
    lines.exec({static_cast<long long>(docNo), order.header.locId});
    // Collected apart, so an error halfway through reading leaves order.lines as it was.
    std::vector<SaleLine> loaded;
    while (lines.next())
        loaded.push_back(storedLine(lines));
    if (loaded.empty())
        return OrderLoad::HeaderOnly;
    order.lines = std::move(loaded);
    return OrderLoad::WithLines;
}

// The check for sales and the deletion share one transaction, and the commit is reached only when
// neither throws. Returns false when there was no such order.
bool deleteOrder(db::Connection& connection, int locId, std::int64_t docNo)
{
    db::Transaction transaction(connection);
    database::refuseWhenInUse(connection, QString("Order %1").arg(docNo),
                              {{"PSSALEH", "LocID = ? AND OrdNo = ?", {locId, static_cast<long long>(docNo)},
                                "sales"}});
    const bool found = database::deleteDocumentWithin(connection, kOrderTables, {locationScope(locId), docNo});
    transaction.commit();
    return found;
}

// Gives one line for each row of ICITEMV in item order, whether or not the price list has a price
// for it. The quantity is not set here.
std::vector<SaleLine> priceListLines(db::Connection& connection, const QString& priceList,
                                     const WithholdingTax& withholding)
{
    // The price list is matched in the join and not in a WHERE clause, which would drop the items
    // that have no price in it.
    db::Query row(connection,
                  "SELECT v.*, p.Price, p.Promo, p.Disc FROM ICITEMV v"
                  " LEFT JOIN ICPRIC p ON p.ItemID = v.ItemID AND p.PriceList = ? ORDER BY v.ItemID");
    row.exec({priceList});
    std::vector<SaleLine> lines;
    while (row.next()) {
        SaleLine line;
        line.itemCode = row.text("ItemID");
        line.description = row.text("Descp");
        line.unit = row.text("StockUnit");
        // The line is in the item's stock unit, so one unit converts to exactly one.
        line.conversion = Decimal(1);
        line.rate = row.decimal("Price");
        line.discount = row.decimal("Disc");
        line.promoRate = row.decimal("Promo");
        database::FoundItem item;
        for (int tax = 0; tax < SaleLine::kTaxes; ++tax) {
            // Here the first tax has no digit, unlike in PSOrdD: index 0 reads taxper and index 2
            // reads taxper2, while lineFields writes index 2 to taxper3.
            const QString n = tax == 0 ? QString() : QString::number(tax);
            // A null rate leaves the entry as FoundItem starts it, so it is not overwritten with a
            // number.
            if (!row.isNull("taxper" + n))
                item.taxRates[tax] = row.decimal("taxper" + n);
            item.refundableAccounts[tax] = row.text("refundableacc" + n);
        }
        takeItemTaxes(line, item, withholding);
        // Comes after takeItemTaxes so that the amounts end up as zero whatever that call left in
        // them. They are set zeros, which amountOrNull would store as 0 and not as null.
        line.taxAmounts.fill(Decimal());
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace pos

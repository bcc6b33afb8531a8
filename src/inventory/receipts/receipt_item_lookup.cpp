/*
 * Fills receipt lines with what the database holds on their item: code, unit, conversion and
 * taxes. takeItem and takeUnit serve one line whose code or unit changed, while retakeTaxes goes
 * over a whole document by way of itemTaxes. The lines change in memory alone, and bringing the
 * amount up to date is left to the caller.
 */
#include "inventory/receipts/receipt_item_lookup.h"

#include "database/item_by_any_code.h"
#include "platform/db/query.h"

namespace inventory::receipts {

namespace {

using core::Decimal;

QString stockUnitOf(db::Connection& connection, const QString& itemId)
{
    return db::scalar(connection, "SELECT stockunit FROM ICITEM WHERE ItemID = ?", {itemId}).toString();
}

}  // namespace

bool takeItem(db::Connection& connection, ReceiptLine& line)
{
    const auto item = line.itemId.isEmpty() ? std::nullopt : database::findItemByAnyCode(connection, line.itemId);
    if (!item) {
        line.description.clear();
        line.taxPercent = Decimal();
        line.taxPercents.fill(Decimal());
        line.taxAccounts.fill(QString());
        line.bags = Decimal();
        return false;
    }
    line.itemId = item->itemId;
    line.description = item->description;
    // A unit already chosen stays, together with its conversion.
    if (line.unit.isEmpty()) {
        line.unit = item->stockUnit;
        line.conversion = 1;
    }
    Decimal total;
    for (int k = 0; k < kTaxes; ++k) {
        // A missing rate counts as 0, so the total is complete: 17, 3 and three missing ones give
        // 20.
        line.taxPercents[k] = item->taxRates[k].value_or(Decimal());
        line.taxAccounts[k] = item->refundableAccounts[k];
        total += line.taxPercents[k];
    }
    line.taxPercent = total;
    return true;
}

void takeUnit(db::Connection& connection, ReceiptLine& line)
{
    if (line.unit.isEmpty())
        return;
    db::Query unit(connection, "SELECT Conver FROM ICUNIT WHERE ItemID = ? AND Unit = ?");
    unit.exec({line.itemId, line.unit});
    if (unit.next()) {
        line.conversion = unit.decimal("Conver");
        return;
    }
    line.unit = stockUnitOf(connection, line.itemId);
    line.conversion = 1;
}

void retakeTaxes(db::Connection& connection, std::vector<ReceiptLine>& lines, bool taxed)
{
    for (ReceiptLine& line : lines) {
        // An item not found comes back as nothing, which sets its line's percents to 0 and empties
        // the accounts.
        line.takeItemTaxes(itemTaxes(connection, line.itemId));
        line.computeTaxes(taxed);
    }
}

std::optional<ItemTaxes> itemTaxes(db::Connection& connection, const QString& itemId)
{
    db::Query item(connection, "SELECT * FROM ICITEMV WHERE ItemID = ?");
    item.exec({itemId});
    if (!item.next())
        return std::nullopt;
    // These names run one behind those of a stored line: place 1 is taxper1 here but is stored as
    // taxper2. The place in the array links the two, not the name.
    const char* const percents[kTaxes] = {"TaxPer", "taxper1", "taxper2", "taxper3", "taxper4"};
    const char* const accounts[kTaxes] = {"refundableacc", "refundableacc1", "refundableacc2", "refundableacc3",
                                          "refundableacc4"};
    // A tax whose class the item does not name is no tax (0), not a gap
    // that would keep the line's old total.
    ItemTaxes taxes;
    for (int k = 0; k < kTaxes; ++k) {
        taxes.percents[k] = item.decimal(percents[k]);
        taxes.accounts[k] = item.text(accounts[k]);
    }
    return taxes;
}

}  // namespace inventory::receipts

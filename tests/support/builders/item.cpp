/*
 * Builds an ICITEM row setter by setter and collects the item's units beside it. Nothing reaches
 * the database until insert(), which writes the item and then its ICUNIT rows.
 */
#include "support/builders/item.h"

#include <utility>

namespace testsupport {

Item::Item(const QString& itemId) : RowBuilder(TableRow(QStringLiteral("ICITEM"), {{"ItemID", itemId}})), itemId_(itemId)
{
}

Item& Item::description(const QString& text) { return set("Descp", text); }
Item& Item::stockUnit(const QString& unit) { return set("stockunit", unit); }
Item& Item::barcode(db::Value serial) { return set("barcode", std::move(serial)); }

Item& Item::taxClass(db::Value classId, int slot)
{
    // Slot 0 has no number in its column name: 0 gives Stax, 2 gives Stax2.
    return set(slot == 0 ? QStringLiteral("Stax") : QStringLiteral("Stax%1").arg(slot), std::move(classId));
}

Item& Item::seg1Id(const QString& code) { return set("seg1id", code); }
Item& Item::seg2Id(const QString& code) { return set("seg2id", code); }
Item& Item::seg3Id(const QString& code) { return set("seg3id", code); }

Item& Item::optional5(int code) { return set("opt5", code); }

Item& Item::unit(const QString& unit, core::Decimal conversion)
{
    // Units are not compared with those already named, so naming one twice makes two ICUNIT
    // inserts.
    units_.emplace_back(unit, conversion);
    return *this;
}

void Item::insert(db::Connection& connection) const
{
    // The base writes only the ICITEM row; it goes first because the units refer to it by ItemID.
    RowBuilder::insert(connection);
    for (const auto& [unit, conversion] : units_)
        addUnit(connection, itemId_, unit, conversion);
}

void addUnit(db::Connection& connection, const QString& itemId, const QString& unit, core::Decimal conversion)
{
    TableRow(QStringLiteral("ICUNIT"), {{"ItemID", itemId}, {"Unit", unit}, {"Conver", conversion}}).insert(connection);
}

}  // namespace testsupport

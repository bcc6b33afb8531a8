#include "support/builders/item.h"

namespace testsupport {

Item::Item(const QString& itemId) : RowBuilder(TableRow(QStringLiteral("ICITEM"), {{"ItemID", itemId}})), itemId_(itemId)
{
}

Item& Item::description(const QString& text) { return set("Descp", text); }
Item& Item::stockUnit(const QString& unit) { return set("stockunit", unit); }
Item& Item::barcode(db::Value serial) { return set("barcode", std::move(serial)); }

Item& Item::taxClass(const QString& classId, int slot)
{
    return set(slot == 0 ? QStringLiteral("Stax") : QStringLiteral("Stax%1").arg(slot), classId);
}

Item& Item::segments(const QString& seg1, const QString& seg2, const QString& seg3)
{
    return set("seg1id", seg1).set("seg2id", seg2).set("seg3id", seg3);
}

Item& Item::optional5(int code) { return set("opt5", code); }

Item& Item::unit(const QString& unit, core::Decimal conversion)
{
    units_.emplace_back(unit, conversion);
    return *this;
}

void Item::insert(db::Connection& connection) const
{
    RowBuilder::insert(connection);
    for (const auto& [unit, conversion] : units_)
        TableRow(QStringLiteral("ICUNIT"), {{"ItemID", itemId_}, {"Unit", unit}, {"Conver", conversion}}).insert(connection);
}

}  // namespace testsupport

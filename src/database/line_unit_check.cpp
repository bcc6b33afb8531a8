#include "database/line_unit_check.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QHash>

#include <optional>
#include <utility>

namespace database {

namespace {

// An item's units with their conversions, its stock unit's 1 among them.
using ItemUnits = std::vector<std::pair<QString, core::Decimal>>;

std::optional<ItemUnits> unitsOf(db::Connection& connection, const QString& itemId)
{
    db::Query& units = connection.prepared(
        QStringLiteral("SELECT i.StockUnit, u.Unit, u.Conver FROM ICITEM i"
                       " LEFT JOIN ICUNIT u ON u.ItemID = i.ItemID WHERE i.ItemID = ?"));
    units.exec({itemId});
    std::optional<ItemUnits> found;
    while (units.next()) {
        if (!found)
            found = ItemUnits{{units.text(0), core::Decimal(1)}};
        if (!units.isNull(1))
            found->emplace_back(units.text(1), units.decimal(2));
    }
    return found;
}

bool holds(const ItemUnits& units, const LineUnit& line)
{
    for (const auto& [unit, conversion] : units)
        if (QString::compare(unit, line.unit, Qt::CaseInsensitive) == 0 && conversion == line.conversion)
            return true;
    return false;
}

}  // namespace

void refuseForeignUnits(db::Connection& connection, const std::vector<LineUnit>& lines)
{
    QHash<QString, std::optional<ItemUnits>> read;
    for (const LineUnit& line : lines) {
        const QString key = line.itemId.toLower();
        auto units = read.find(key);
        if (units == read.end())
            units = read.insert(key, unitsOf(connection, line.itemId));
        if (*units && !holds(**units, line))
            throw core::Error(QStringLiteral("Unit %1 with conversion %2 is not a unit of item %3.")
                                  .arg(line.unit, line.conversion.toPlainString(), line.itemId));
    }
}

}  // namespace database

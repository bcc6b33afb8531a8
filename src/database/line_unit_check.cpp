/*
 * Checks the units of document lines against the item master. One query collects the units of all
 * items named, then each line is compared in memory, and the first mismatch throws. Both steps key
 * items by the trimmed code in capitals, so the two must change together.
 */
#include "database/line_unit_check.h"

#include "core/error.h"
#include "database/input_checks.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QHash>
#include <QSet>

#include <optional>
#include <utility>

namespace database {

namespace {

// An item's units with their conversions, its stock unit's 1 among them.
using ItemUnits = std::vector<std::pair<QString, core::Decimal>>;

// Every named item's units by one read, keyed by the item's code in capitals.
// Items not in ICITEM have no entry.
QHash<QString, ItemUnits> unitsOf(db::Connection& connection, const std::vector<LineUnit>& lines)
{
    std::vector<db::Value> items;
    QSet<QString> named;
    for (const LineUnit& line : lines) {
        const QString key = line.itemId.trimmed().toUpper();
        // A repeated item is bound once, which keeps the placeholder list as short as the number
        // of distinct items.
        if (!named.contains(key)) {
            named.insert(key);
            items.emplace_back(line.itemId);
        }
    }
    QHash<QString, ItemUnits> found;
    // Without items the IN list would have no placeholders, so no query is run.
    if (items.empty())
        return found;
    std::optional<db::Query> once;
    db::Query& units = idListQuery(connection,
                                   QStringLiteral("SELECT i.ItemID, i.StockUnit, u.Unit, u.Conver FROM ICITEM i"
                                                  " LEFT JOIN ICUNIT u ON u.ItemID = i.ItemID WHERE i.ItemID IN (%1)")
                                       .arg(listPlaceholders(items.size())),
                                   items.size(), once);
    units.exec(items);
    while (units.next()) {
        ItemUnits& item = found[units.text(0).trimmed().toUpper()];
        // The join repeats the stock unit on each row, but it is added at the item's first row
        // only. Stock unit PCS with ICUNIT rows BOX 12 and CTN 144 gives PCS 1, BOX 12, CTN 144.
        if (item.empty())
            item.emplace_back(units.text(1), core::Decimal(1));
        // An item without ICUNIT rows comes back once with a null unit and keeps just its stock
        // unit.
        if (!units.isNull(2))
            item.emplace_back(units.text(2), units.decimal(3));
    }
    return found;
}

// Unit and conversion must match in the same pair: with PCS 1 and BOX 12, a line of BOX with 1 is
// refused.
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
    const QHash<QString, ItemUnits> units = unitsOf(connection, lines);
    for (const LineUnit& line : lines) {
        const auto item = units.find(line.itemId.trimmed().toUpper());
        if (item != units.end() && !holds(*item, line))
            throw core::Error(QStringLiteral("Unit %1 with conversion %2 is not a unit of item %3.")
                                  .arg(line.unit, line.conversion.toPlainString(), line.itemId));
    }
}

}  // namespace database

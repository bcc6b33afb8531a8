#pragma once

#include "core/decimal.h"

#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace database {

// A line's item and the unit and conversion it is saved with.
struct LineUnit {
    QString itemId;
    QString unit;
    core::Decimal conversion;
};

// A line's unit and conversion are its item's own: a unit of the item's in
// ICUNIT with that unit's conversion, or the item's stock unit with 1.
// Throws core::Error "Unit <unit> with conversion <c> is not a unit of
// item <item>." for the first line that has another, so no line moves
// stock in another item's unit. Items not in ICITEM are left to the item
// check. One read for all the lines' items.
void refuseForeignUnits(db::Connection& connection, const std::vector<LineUnit>& lines);

// The same for any lines with itemId, unit and conversion.
template <class Line>
void refuseForeignUnitsOf(db::Connection& connection, const std::vector<Line>& lines)
{
    std::vector<LineUnit> units;
    units.reserve(lines.size());
    for (const Line& line : lines)
        units.push_back({line.itemId, line.unit, line.conversion});
    refuseForeignUnits(connection, units);
}

}  // namespace database

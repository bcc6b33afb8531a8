#pragma once

#include "inventory/setup/item.h"

#include <QString>

#include <vector>

namespace inventory {

// One refusal of a units row, with the stop icon or the exclamation mark.
struct UnitWarning {
    QString text;
    bool stop = false;
};

// The checks of a units row about to be written into the units array, in
// the order they are shown; `editedRow` is the row's place in `units`, -1
// for a new row. Empty when the row is accepted. Units that differ only
// in surrounding blanks or letter case are one unit.
std::vector<UnitWarning> unitRowWarnings(const std::vector<ItemUnit>& units, int editedRow, const ItemUnit& edited);

// The stock-unit box after an accepted row: the row's unit when its factor
// is 1, else `stockUnit` unchanged.
QString stockUnitAfter(const ItemUnit& accepted, const QString& stockUnit);

// Refusal of an item's units at save: a row that its check refuses, or no
// unit of factor 1 named `stockUnit`. Empty when they are fine.
QString unitsMessage(const std::vector<ItemUnit>& units, const QString& stockUnit);

// A factor as typed: wholly a number above 0, else nullopt.
std::optional<core::Decimal> unitFactor(const QString& factor);

}  // namespace inventory

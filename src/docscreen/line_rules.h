#pragma once

#include <QString>

class QKeyEvent;

namespace widgets {
class DataGrid;
}

namespace docscreen {

// What the number columns make of a key press: digits, '-' and '.' pass,
// as do keys without a printable character (Backspace, arrows); '+' is the
// calculator's; every other character is refused.
enum class NumberKey { Passes, Plus, Refused };
NumberKey numberKey(const QKeyEvent& event);

// The first blank cell among the line's Description (no item found),
// Unit and Qty. of the grid's current line, as the user is told; empty
// when none is blank. A quantity of 0 is not blank.
QString blankCellRefusal(const widgets::DataGrid& grid);

}  // namespace docscreen

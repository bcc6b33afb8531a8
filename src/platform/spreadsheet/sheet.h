#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

// One cell as the sheet shows it. Numbers keep the text of their shown
// value (15 significant digits), so 1234.56 stays 1234.56 and an item code
// typed as text stays the text typed.
class SheetCell {
public:
    enum class Kind { Empty, Text, Number, Date, Boolean, Error };

    SheetCell() = default;
    SheetCell(Kind kind, QString text, QDate date = {}) : kind_(kind), text_(std::move(text)), date_(date) {}

    static SheetCell text(const QString& text) { return text.isEmpty() ? SheetCell() : SheetCell(Kind::Text, text); }
    static SheetCell number(double value);
    static SheetCell date(QDate date);

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    // What the cell shows: dates as "yyyy-MM-dd".
    const QString& shown() const { return text_; }
    // The cell's number: a number cell, or a text cell holding a number.
    std::optional<core::Decimal> decimal() const;
    // The cell's date: a date cell, or a text cell in "yyyy-MM-dd" or
    // "dd-MMM-yyyy" form; an invalid date otherwise.
    QDate toDate() const;

private:
    Kind kind_ = Kind::Empty;
    QString text_;
    QDate date_;
};

// Text with the 15 significant digits a sheet shows of a number, never in
// exponent form: 1234.56, 0.1 (not 0.1000000000000000055), 1e15 as digits.
QString shownNumber(double value);

struct SheetRow {
    // The row's number in the sheet, 1 for the heading row.
    int sheetRow = 0;
    // The row's cells up to its last one that is not empty.
    std::vector<SheetCell> cells;

    // The cell of that column; an empty one beyond the row's last cell.
    const SheetCell& cell(int column) const;
};

// What a sheet read takes: the places of its rows, the empty ones between
// cells included, and the cells placed. Beyond a first million places a
// sheet may take at most 64 places a cell and the whole grid of the old
// binary format, so memory follows the cells a file holds, not the columns
// it names.
struct SheetPlaces {
    static constexpr std::size_t kFree = std::size_t(1) << 20;
    static constexpr std::size_t kPerCell = 64;
    static constexpr std::size_t kMost = std::size_t(65536) * 256;

    std::size_t taken = 0;
    std::size_t cells = 0;
};

// A worksheet read whole: its first row the headings, the rows below it the
// data, wholly empty rows left out. A heading for every column that holds a
// cell.
class Sheet {
public:
    QString file;
    QString name;
    QStringList headings;
    std::vector<SheetRow> rows;

    // The column whose heading is `heading` in any letter case; -1 when none.
    int column(const QString& heading) const;
    bool hasColumn(const QString& heading) const { return column(heading) >= 0; }
    // Drops the wholly empty rows and the empty cells that end a row, and
    // gives every column that holds a cell a heading.
    void settle();
};

// Puts the cell into the row at its column (0-based), after the row's
// cells, counting it in `places`. Beyond what SheetPlaces allows, or at a
// column the row has passed, throws core::Error naming the file, the sheet
// and the place.
void placeCell(const Sheet& sheet, SheetRow& row, std::size_t column, SheetCell cell, SheetPlaces& places);

}  // namespace platform

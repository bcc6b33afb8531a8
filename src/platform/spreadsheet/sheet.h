#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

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
    std::vector<SheetCell> cells;
};

// A worksheet read whole: its first row the headings, the rows below it the
// data, wholly empty rows left out. Every row has one cell per heading.
class Sheet {
public:
    QString file;
    QString name;
    QStringList headings;
    std::vector<SheetRow> rows;

    // The column whose heading is `heading` in any letter case; -1 when none.
    int column(const QString& heading) const;
    bool hasColumn(const QString& heading) const { return column(heading) >= 0; }
    // Drops the wholly empty rows and gives every row one cell per heading.
    void settle();
};

}  // namespace platform

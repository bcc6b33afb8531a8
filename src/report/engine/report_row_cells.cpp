#include "report/engine/report_row_cells.h"

#include <QDate>

#include <algorithm>
#include <optional>
#include <string_view>

namespace report {

namespace {

// PostgreSQL's NUMERIC arrives as its exact text: a number, as on SQLite,
// read once here rather than at every use.
Value sqlCellValue(const QVariant& cell, bool number)
{
    if (number && cell.typeId() == QMetaType::QString)
        if (const auto decimal = core::Decimal::parse(cell.toString()))
            return Value(*decimal);
    return Value::fromVariant(cell);
}

// An ISO date as PostgreSQL sends it, read as the driver reads it.
std::optional<QDate> isoDate(const char* text, qsizetype size)
{
    const auto digits = [text](int from, int to) {
        int value = 0;
        for (int i = from; i < to; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    if (size != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const int year = digits(0, 4), month = digits(5, 7), day = digits(8, 10);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    return QDate(year, month, day);
}

// A number's text as Decimal::parse(QString) reads it, without the QString
// when the text is short and plain.
std::optional<core::Decimal> numberOfText(const char* utf8, qsizetype size)
{
    constexpr qsizetype kShort = 64;
    if (size <= kShort && std::all_of(utf8, utf8 + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return core::Decimal::parse(std::string_view(utf8, std::size_t(size)));
    return core::Decimal::parse(QString::fromUtf8(utf8, size));
}

}  // namespace

ReportRowCells::ReportRowCells(std::vector<bool> numbers)
    : numbers_(std::move(numbers)), dates_(numbers_.size()), texts_(numbers_.size())
{
}

void ReportRowCells::startRow(Row& row)
{
    row.resize(numbers_.size());
    row_ = &row;
}

void ReportRowCells::integer(std::int64_t value)
{
    (*row_)[index_] = Value::wholeNumber(value);
}

void ReportRowCells::real(double value)
{
    (*row_)[index_] = Value::fromDouble(value);
}

void ReportRowCells::text(const char* utf8, qsizetype size)
{
    Value& slot = (*row_)[index_];
    if (numbers_[index_]) {
        const auto decimal = numberOfText(utf8, size);
        slot = decimal ? Value(*decimal) : Value(QString::fromUtf8(utf8, size));
        return;
    }
    if (dates_[index_]) {
        if (const auto date = isoDate(utf8, size)) {
            slot = Value(*date);
            return;
        }
    }
    // The slot holds the same column of an earlier row: an account
    // repeated row after row is kept as it is.
    const QUtf8StringView text(utf8, size);
    if (!slot.isText(text) && !texts_[index_].take(text, slot))
        slot = Value(QString::fromUtf8(text));
}

void ReportRowCells::variant(const QVariant& value)
{
    dates_[index_] = value.metaType().id() == QMetaType::QDate;
    (*row_)[index_] = sqlCellValue(value, numbers_[index_]);
}

}  // namespace report

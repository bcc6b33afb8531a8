#include "report/engine/sql_row_source.h"

#include "platform/db/cell_reader.h"

#include <QDate>

#include <algorithm>
#include <optional>
#include <string_view>

namespace report {

SqlRowSource::SqlRowSource(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values,
                           int columns)
    : query_(connection, sql), transaction_(connection, db::Transaction::Access::ReadOnly), columns_(columns)
{
    query_.streamRows().exec(values);
    numbers_.resize(std::size_t(columns));
    texts_.resize(std::size_t(columns));
    dates_.resize(std::size_t(columns));
    for (int i = 0; i < columns; ++i)
        numbers_[std::size_t(i)] = query_.holdsNumbers(i);
}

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

// A row's cells into their slots, as sqlCellValue reads them, without a
// QVariant where the back end can help it. The first row comes as the
// driver's values, whose types say which columns hold dates; later rows
// come as the server's text, a date's and a number's included.
class CellValues final : public db::CellReader {
public:
    CellValues(Row& row, const std::vector<bool>& numbers, std::vector<bool>& dates, std::vector<TextCache>& texts,
               bool serverText)
        : row_(row), numbers_(numbers), dates_(dates), texts_(texts), serverText_(serverText)
    {
    }
    void at(int index) override { index_ = std::size_t(index); }
    void integer(std::int64_t value) override { row_[index_] = Value::wholeNumber(value); }
    void real(double value) override { row_[index_] = Value::fromDouble(value); }
    void text(const char* utf8, qsizetype size) override
    {
        Value& slot = row_[index_];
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
    void variant(const QVariant& value) override
    {
        dates_[index_] = value.metaType().id() == QMetaType::QDate;
        row_[index_] = sqlCellValue(value, numbers_[index_]);
    }
    bool takesServerText() const override { return serverText_; }

private:
    Row& row_;
    const std::vector<bool>& numbers_;
    std::vector<bool>& dates_;
    std::vector<TextCache>& texts_;
    bool serverText_;
    std::size_t index_ = 0;
};

}  // namespace

bool SqlRowSource::next(Row& row)
{
    if (!query_.next()) {
        if (transaction_.isActive())
            transaction_.commit();
        return false;
    }
    row.resize(std::size_t(columns_));
    CellValues cells(row, numbers_, dates_, texts_, serverText_);
    query_.readRow(columns_, cells);
    serverText_ = true;
    return true;
}

}  // namespace report

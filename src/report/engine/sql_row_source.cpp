#include "report/engine/sql_row_source.h"

#include "platform/db/cell_reader.h"

namespace report {

SqlRowSource::SqlRowSource(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values,
                           int columns)
    : query_(connection, sql), transaction_(connection, db::Transaction::Access::ReadOnly), columns_(columns)
{
    query_.streamRows().exec(values);
    numbers_.resize(std::size_t(columns));
    texts_.resize(std::size_t(columns));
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

// A row's cells into their slots, as sqlCellValue reads them, without a
// QVariant where the back end can help it.
class CellValues final : public db::CellReader {
public:
    CellValues(Row& row, const std::vector<bool>& numbers, std::vector<TextCache>& texts)
        : row_(row), numbers_(numbers), texts_(texts)
    {
    }
    void at(int index) override { index_ = std::size_t(index); }
    void integer(std::int64_t value) override { row_[index_] = Value::wholeNumber(value); }
    void real(double value) override { row_[index_] = Value::fromDouble(value); }
    void text(const char* utf8, qsizetype size) override
    {
        Value& slot = row_[index_];
        if (numbers_[index_]) {
            const QString text = QString::fromUtf8(utf8, size);
            const auto decimal = core::Decimal::parse(text);
            slot = decimal ? Value(*decimal) : Value(text);
            return;
        }
        // The slot holds the same column of an earlier row: an account
        // repeated row after row is kept as it is.
        const QUtf8StringView text(utf8, size);
        if (!slot.isText(text) && !texts_[index_].take(text, slot))
            slot = Value(QString::fromUtf8(text));
    }
    void variant(const QVariant& value) override { row_[index_] = sqlCellValue(value, numbers_[index_]); }

private:
    Row& row_;
    const std::vector<bool>& numbers_;
    std::vector<TextCache>& texts_;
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
    CellValues cells(row, numbers_, texts_);
    query_.readRow(columns_, cells);
    return true;
}

}  // namespace report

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

// A cell into its slot, as sqlCellValue reads it, without a QVariant where
// the back end can help it.
class CellValue final : public db::CellReader {
public:
    CellValue(Value& slot, bool number, TextCache& texts) : slot_(slot), number_(number), texts_(texts) {}
    void integer(std::int64_t value) override { slot_ = Value::wholeNumber(value); }
    void real(double value) override { slot_ = Value::fromDouble(value); }
    void text(const char* utf8, qsizetype size) override
    {
        if (number_) {
            const QString text = QString::fromUtf8(utf8, size);
            const auto decimal = core::Decimal::parse(text);
            slot_ = decimal ? Value(*decimal) : Value(text);
            return;
        }
        // The slot holds the same column of an earlier row: an account
        // repeated row after row is kept as it is.
        const QUtf8StringView text(utf8, size);
        if (!slot_.isText(text) && !texts_.take(text, slot_))
            slot_ = Value(QString::fromUtf8(text));
    }
    void variant(const QVariant& value) override { slot_ = sqlCellValue(value, number_); }

private:
    Value& slot_;
    bool number_;
    TextCache& texts_;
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
    for (int i = 0; i < columns_; ++i) {
        CellValue cell(row[std::size_t(i)], numbers_[std::size_t(i)], texts_[std::size_t(i)]);
        query_.read(i, cell);
    }
    return true;
}

}  // namespace report

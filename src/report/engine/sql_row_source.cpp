#include "report/engine/sql_row_source.h"

namespace report {

SqlRowSource::SqlRowSource(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values,
                           int columns)
    : query_(connection, sql), transaction_(connection, db::Transaction::Access::ReadOnly), columns_(columns)
{
    query_.streamRows().exec(values);
    numbers_.resize(std::size_t(columns));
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

}  // namespace

bool SqlRowSource::next(Row& row)
{
    if (!query_.next()) {
        if (transaction_.isActive())
            transaction_.commit();
        return false;
    }
    row.resize(std::size_t(columns_));
    for (int i = 0; i < columns_; ++i)
        row[std::size_t(i)] = sqlCellValue(query_.value(i), numbers_[std::size_t(i)]);
    return true;
}

}  // namespace report

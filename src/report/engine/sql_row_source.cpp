#include "report/engine/sql_row_source.h"

namespace report {

SqlRowSource::SqlRowSource(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values,
                           int columns)
    : transaction_(connection, db::Transaction::Access::ReadOnly), query_(connection, sql), columns_(columns)
{
    query_.streamRows().exec(values);
}

bool SqlRowSource::next(Row& row)
{
    if (!query_.next()) {
        if (transaction_.isActive())
            transaction_.commit();
        return false;
    }
    row.resize(std::size_t(columns_));
    for (int i = 0; i < columns_; ++i)
        row[std::size_t(i)] = Value::fromVariant(query_.value(i));
    return true;
}

}  // namespace report

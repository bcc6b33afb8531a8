#include "report/engine/sql_row_source.h"

namespace report {

SqlRowSource::SqlRowSource(db::Query query, int columns) : query_(std::move(query)), columns_(columns) {}

bool SqlRowSource::next(Row& row)
{
    if (!query_.next())
        return false;
    row.resize(std::size_t(columns_));
    for (int i = 0; i < columns_; ++i)
        row[std::size_t(i)] = Value::fromVariant(query_.value(i));
    return true;
}

}  // namespace report

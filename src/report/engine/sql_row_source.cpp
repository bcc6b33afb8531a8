/*
 * Streams the rows of one SELECT, either into report rows through next or as raw cells through
 * readCells. Both move the same query forward by way of advance, so a row taken by one is not seen
 * by the other.
 */
#include "report/engine/sql_row_source.h"

namespace report {

namespace {

std::vector<bool> numberColumnsOf(const db::Query& query, int columns)
{
    std::vector<bool> numbers(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i)
        numbers[std::size_t(i)] = query.holdsNumbers(i);
    return numbers;
}

}  // namespace

// Members are made in the order they are declared: the transaction is open before the initializer
// of cells_ runs the statement, and only then are the columns' kinds asked for.
SqlRowSource::SqlRowSource(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values,
                           int columns)
    : query_(connection, sql), transaction_(connection, db::Transaction::Access::ReadOnly), columns_(columns),
      cells_(numberColumnsOf(query_.streamRows().exec(values), columns))
{
}

std::vector<bool> SqlRowSource::numberColumns() const
{
    return numberColumnsOf(query_, columns_);
}

bool SqlRowSource::advance()
{
    if (query_.next())
        return true;
    // A further call after the last row finds the transaction ended and does not commit twice.
    if (transaction_.isActive())
        transaction_.commit();
    return false;
}

bool SqlRowSource::readCells(db::CellReader& reader)
{
    if (!advance())
        return false;
    query_.readRow(columns_, reader);
    return true;
}

bool SqlRowSource::next(Row& row)
{
    if (!advance())
        return false;
    cells_.startRow(row);
    query_.readRow(columns_, cells_);
    cells_.endRow();
    return true;
}

}  // namespace report

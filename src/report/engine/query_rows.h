#pragma once

#include "report/engine/row_set.h"

namespace db {
class Query;
}

namespace report {

// Every remaining row of an executed query, with its column names: a
// caller's result set to hand to a report (VReport::openReport). Read it
// before the connection runs another statement: PostgreSQL drops the rest
// of a result that is read row by row.
RowSet readRows(db::Query& query);

}  // namespace report

#pragma once

#include "report/engine/row_source.h"
#include "platform/db/query.h"

namespace report {

// Rows of a SELECT whose columns are the report's slots, read as the
// layout asks for them.
class SqlRowSource : public RowSource {
public:
    SqlRowSource(db::Query query, int columns);
    bool next(Row& row) override;

private:
    db::Query query_;
    int columns_;
};

}  // namespace report

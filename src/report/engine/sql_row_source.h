#pragma once

#include "report/engine/report_row_cells.h"
#include "report/engine/row_source.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace report {

// Rows of a SELECT whose columns are the report's slots, read as the
// layout asks for them. The statement runs in a read-only transaction of
// its own, which ends with the last row: a report file only ever reads.
class SqlRowSource : public RowSource {
public:
    SqlRowSource(db::Connection& connection, const QString& sql, const std::vector<db::Value>& values, int columns);
    bool next(Row& row) override;

    // The next row's cells as the back end holds them, for a ReportRowCells of
    // the same columns elsewhere; false after the last row.
    bool readCells(db::CellReader& reader);
    // Columns of exact numbers that may arrive as their text.
    std::vector<bool> numberColumns() const;

private:
    bool advance();

    // The query outlives the transaction: a report closed before its last
    // row rolls back, which stops the read rather than reading it out.
    db::Query query_;
    db::Transaction transaction_;
    int columns_;
    // Made once the statement runs, in the transaction.
    ReportRowCells cells_;
};

}  // namespace report

#pragma once

#include "report/formula/evaluator.h"

#include <QStringList>

#include <vector>

namespace report {

// Rows held in memory: what a database procedure returns, or a caller's
// result set handed to a report.
struct RowSet {
    QStringList columns;
    std::vector<Row> rows;
};

}  // namespace report

#pragma once

#include "report/formula/evaluator.h"

namespace report {

// Rows in report order, one at a time; each row holds the report's fields
// in slot order.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual bool next(Row& row) = 0;
};

}  // namespace report

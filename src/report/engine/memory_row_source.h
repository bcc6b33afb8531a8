#pragma once

#include "report/engine/row_source.h"

#include <vector>

namespace report {

// Rows already in memory, in slot order.
class MemoryRowSource : public RowSource {
public:
    explicit MemoryRowSource(std::vector<Row> rows) : rows_(std::move(rows)) {}
    bool next(Row& row) override;

private:
    std::vector<Row> rows_;
    std::size_t index_ = 0;
};

}  // namespace report

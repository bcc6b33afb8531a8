#pragma once

#include "report/engine/row_source.h"

#include <memory>
#include <vector>

namespace report {

struct Node;
class Scope;

// The rows a report lays out: its source, less the rows that the parts of
// the selection formula checked in memory reject.
class RowStream {
public:
    RowStream(std::unique_ptr<RowSource> source, std::vector<const Node*> filters, const Scope& scope);
    bool next(Row& row);

private:
    std::unique_ptr<RowSource> source_;
    std::vector<const Node*> filters_;
    const Scope& scope_;
};

struct SortKey {
    const Node* key;
    bool descending;
};

// Reads every row of `source` and hands them back sorted by the keys (a
// stable sort; nulls first), for sources the database cannot order.
std::unique_ptr<RowSource> sortedRows(RowSource& source, const std::vector<SortKey>& keys, const Scope& scope);

}  // namespace report

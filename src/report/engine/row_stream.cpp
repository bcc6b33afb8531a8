/*
 * Feeds rows to the layout, either filtered one by one as they are read or read out in full and
 * sorted. RowStream owns its source but only refers to the scope, and asks the source for more
 * until a row passes. sortedRows empties the source it is given and returns a new one that holds
 * the rows itself.
 */
#include "report/engine/row_stream.h"

#include "report/engine/memory_row_source.h"

#include <algorithm>
#include <numeric>

namespace report {

RowStream::RowStream(std::unique_ptr<RowSource> source, std::vector<const Node*> filters, const Scope& scope)
    : source_(std::move(source)), filters_(std::move(filters)), scope_(scope)
{
}

bool RowStream::next(Row& row)
{
    while (source_->next(row)) {
        // With no filters all_of is true, so the row passes.
        const bool kept = std::all_of(filters_.begin(), filters_.end(),
                                      [&](const Node* f) { return selects(f, row, scope_); });
        if (kept)
            return true;
    }
    return false;
}

std::unique_ptr<RowSource> sortedRows(RowSource& source, const std::vector<SortKey>& keys, const Scope& scope)
{
    // Every row's keys side by side in one block, and the rows' order sorted
    // as their numbers: a comparison reaches its keys in one step, and the
    // sort moves numbers rather than rows.
    const std::size_t width = keys.size();
    std::vector<Value> keyed;
    std::vector<Row> rows;
    Row row;
    while (source.next(row)) {
        // The keys are worked out while the row still holds its cells; it is moved away below.
        for (const SortKey& key : keys)
            keyed.push_back(evaluate(*key.key, row, scope));
        rows.push_back(std::move(row));
    }
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // With two keys, row 3 has its keys at 6 and 7.
        const Value* x = keyed.data() + a * width;
        const Value* y = keyed.data() + b * width;
        for (std::size_t i = 0; i < width; ++i) {
            int c = 0;
            if (x[i].isNull() != y[i].isNull())
                c = x[i].isNull() ? -1 : 1;
            else if (!x[i].isNull())
                c = compareValues(x[i], y[i]).value_or(0);
            // A descending key turns the rule for nulls round too, so its nulls come last.
            if (c != 0)
                return keys[i].descending ? c > 0 : c < 0;
        }
        // Equal on all keys: the stable sort leaves the two in the order they were read.
        return false;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t at : order)
        sorted.push_back(std::move(rows[at]));
    return std::make_unique<MemoryRowSource>(std::move(sorted));
}

}  // namespace report

#include "report/engine/row_stream.h"

#include "report/engine/memory_row_source.h"

#include <algorithm>

namespace report {

RowStream::RowStream(std::unique_ptr<RowSource> source, std::vector<const Node*> filters, const Scope& scope)
    : source_(std::move(source)), filters_(std::move(filters)), scope_(scope)
{
}

bool RowStream::next(Row& row)
{
    while (source_->next(row)) {
        const bool kept = std::all_of(filters_.begin(), filters_.end(),
                                      [&](const Node* f) { return selects(f, row, scope_); });
        if (kept)
            return true;
    }
    return false;
}

std::unique_ptr<RowSource> sortedRows(RowSource& source, const std::vector<SortKey>& keys, const Scope& scope)
{
    struct Keyed {
        std::vector<Value> keys;
        Row row;
    };
    std::vector<Keyed> all;
    Row row;
    while (source.next(row)) {
        Keyed k;
        for (const SortKey& key : keys)
            k.keys.push_back(evaluate(*key.key, row, scope));
        k.row = std::move(row);
        all.push_back(std::move(k));
    }
    std::stable_sort(all.begin(), all.end(), [&](const Keyed& a, const Keyed& b) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Value& x = a.keys[i];
            const Value& y = b.keys[i];
            int c = 0;
            if (x.isNull() != y.isNull())
                c = x.isNull() ? -1 : 1;
            else if (!x.isNull())
                c = compareValues(x, y).value_or(0);
            if (c != 0)
                return keys[i].descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<Row> rows;
    rows.reserve(all.size());
    for (Keyed& k : all)
        rows.push_back(std::move(k.row));
    return std::make_unique<MemoryRowSource>(std::move(rows));
}

}  // namespace report

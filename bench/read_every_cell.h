#pragma once

#include "platform/db/query.h"

#include <cstdint>

namespace bench {

// Reads every cell of every row of an executed query, as a report reads
// them; the count of cells that are not null.
inline std::int64_t readEveryCell(db::Query& query)
{
    const int columns = query.columnCount();
    std::int64_t cells = 0;
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            cells += query.value(i).isNull() ? 0 : 1;
    }
    return cells;
}

}  // namespace bench

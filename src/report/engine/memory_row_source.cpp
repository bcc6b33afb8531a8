/*
 * Hands out each stored row once, moving it from the vector.
 */
#include "report/engine/memory_row_source.h"

namespace report {

bool MemoryRowSource::next(Row& row)
{
    if (index_ >= rows_.size())
        return false;
    row = std::move(rows_[index_++]);
    return true;
}

}  // namespace report

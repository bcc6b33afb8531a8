#pragma once

#include <cstdint>
#include <functional>

namespace database {

// A database id for a new company: a random number from 1 to 999,999 that
// `inUse` does not claim. Throws core::Error when no free id was drawn in
// many tries (the range is nearly full).
std::int32_t newDatabaseId(const std::function<bool(std::int32_t)>& inUse);

}  // namespace database

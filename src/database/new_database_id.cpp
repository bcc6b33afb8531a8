/*
 * Draws random ids until the caller's check finds one free, giving up after 1000 draws.
 */
#include "database/new_database_id.h"

#include "core/error.h"

#include <QString>

#include <sodium.h>

namespace database {

std::int32_t newDatabaseId(const std::function<bool(std::int32_t)>& inUse)
{
    if (sodium_init() < 0)
        throw core::Error(QStringLiteral("The random number source cannot be started."));
    constexpr std::uint32_t highestId = 999'999;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // randombytes_uniform gives 0 to 999,998, so adding 1 yields 1 to 999,999.
        const auto id = static_cast<std::int32_t>(1 + randombytes_uniform(highestId));
        if (!inUse(id))
            return id;
    }
    throw core::Error(QStringLiteral("No free database id was found."));
}

}  // namespace database

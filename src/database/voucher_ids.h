#pragma once

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// The two ids a voucher carries: GLTRH.DetID of its header and
// GLTRD.DetailID of each line.
enum class VoucherId { Header, Line };

// Ids in one database's band: DbID × 10^9 + 1 … DbID × 10^9 + 999,999,999.
inline constexpr std::int64_t kVoucherIdBand = 1'000'000'000;

// Takes `count` consecutive new ids of one kind in the band of the
// company's database id (getDbId) and returns the first. The counter row
// of GLVoucherIds is raised inside the caller's running transaction, so
// saves wait for each other there, and an id is never given twice, even
// after the voucher holding the highest one is deleted. A band used for
// the first time starts above the ids the table already holds in it.
// Throws core::Error without a transaction, when count is below 1 or the
// band is full; database errors pass through.
std::int64_t takeVoucherIds(db::Connection& connection, VoucherId which, int count = 1);
// The same in the band of `dbId`, for a save that has read getDbId once
// for all its ids and stamps.
std::int64_t takeVoucherIds(db::Connection& connection, VoucherId which, int count, std::int32_t dbId);

// What a new voucher takes before it is written: the database id and its
// header's and `lines` line ids (none when 0).
struct NewVoucherIds {
    std::int32_t dbId = 0;
    std::int64_t header = 0;
    std::int64_t firstLine = 0;
    // Whether the lock asked for is held (see below).
    bool locked = false;
};
// The same as getDbId and takeVoucherIds for the header and the lines, in
// one statement while both counter rows of the company's id exist (the
// round trips of a voucher count on a server); else one by one.
// With `thenLock` (a numbering scope's key, numberScopeLockKey) that
// statement also takes the scope's lock on PostgreSQL, once both counter
// rows are raised, the order every save takes the two in; `locked` tells
// whether it did (never elsewhere, nor when the rows were still to be made).
NewVoucherIds takeNewVoucherIds(db::Connection& connection, int lines, std::optional<std::int64_t> thenLock = {});

}  // namespace database

#pragma once

#include "platform/db/row_writer.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// Where a number is counted: the table, its integer number column, and the
// key fields one count runs within, e.g. {{"LocID", 3}} or
// {{"BookID", "JV"}, {"Month", 12}, {"Year", 2026}}. The table holds a
// unique index on the scope fields and the number.
struct NumberScope {
    QString table;
    QString numberColumn;
    db::Fields scope;
    // Conditions on expressions that the code writes (never outside input),
    // each equal to its bound value: {{dialect.yearOf("DocDate"), 2026}}.
    db::Fields expressions{};
    // Above 0: the number is the last this many digits of a text column
    // (item serials, "01-02-03-0007"), highest compared as text.
    int digitsAtEnd = 0;
    // Numbers of the scope that other tables name ("POH", "ReqNo" of the
    // orders drawn from a requisition): the next number lies above them too,
    // so a deleted document's number never comes back to meet them.
    std::vector<NumberScope> alsoCounted{};
};

// The number a new document of the scope would take now: the highest plus
// one, never below `first`. Only shown: the save takes it again.
std::int64_t nextNumber(db::Connection& connection, const NumberScope& scope, std::int64_t first = 1);

// Attempts at a new number before a save gives up.
inline constexpr int kNumberAttempts = 5;

// Saves a document or master row under the next free number: inside the
// caller's running transaction, takes the highest number in the scope plus
// one (never below `first`) and calls insert(number) under a savepoint.
// When the insert hits a unique index because another workstation has just
// taken that number, the savepoint is rolled back and the count is read
// again. Returns the number saved with.
// Saves numbering in one scope wait for each other until the first commits
// (SQLite's write lock; a transaction-level advisory lock on PostgreSQL), so
// the retry guards only against writers that number rows some other way.
// Throws core::Error "Could not take a new number for <table> after 5
// attempts." when other saves keep taking the numbers first; any other
// failure of insert (a unique clash on something other than the number
// included) is rethrown as it is. Either way the insert's rows are undone
// and the caller's transaction is still usable.
std::int64_t insertWithNextNumber(db::Connection& connection, const NumberScope& scope,
                                  const std::function<void(std::int64_t)>& insert,
                                  std::int64_t first = 1);

// The same for a single row of `fields` (the number column left out): the
// insert takes the highest number of the scope itself, in the same
// statement and queued as above, without a savepoint; only a clash (a
// writer numbering some other way) goes the way of insertWithNextNumber.
// Any other failure is rethrown and, on PostgreSQL, leaves the caller's
// transaction to be rolled back: for a save that rolls back whole.
// With ScopeLock::Held the caller has already taken the scope's lock in its
// transaction (numberScopeLockKey), in a statement of its own work.
// With `along` (PostgreSQL: "WITH a AS (INSERT …), b AS (UPDATE …)" and its
// values) the caller's other writes go in the insert's round trip; they are
// written whether or not the number clashes.
enum class ScopeLock { Take, Held };
struct WrittenWithNumber {
    QString with;
    std::vector<db::Value> values;
};
std::int64_t insertRowWithNextNumber(db::Connection& connection, const NumberScope& scope, const db::Fields& fields,
                                     std::int64_t first = 1, ScopeLock lock = ScopeLock::Take,
                                     const WrittenWithNumber* along = nullptr);

// The key of the scope's lock on PostgreSQL (pg_advisory_xact_lock), for a
// save that takes it along with another statement it sends anyway.
std::int64_t numberScopeLockKey(const NumberScope& scope);

// The same for a number the user typed: saved under `typed` while it is
// free, else under the next free number. The typed insert waits behind the
// scope's other saves as well, so a workstation saving numbers it proposed
// never races the one taking them.
std::int64_t insertWithTypedNumber(db::Connection& connection, const NumberScope& scope,
                                   const std::function<void(std::int64_t)>& insert, std::int64_t typed);

}  // namespace database

#pragma once

#include "database/instalment_spread.h"
#include "platform/db/query.h"

#include <map>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// Writes the received amounts of instalments, many rows to a statement, in
// the caller's transaction; each row is updated on its own, so the change
// log records each.
class InstalmentWrites {
public:
    explicit InstalmentWrites(db::Connection& connection) : connection_(connection) {}

    // Queues the rows; a full batch is written at once.
    void add(const std::vector<InstalmentChange>& changes);
    // Writes what is queued.
    void flush();
    int written() const { return written_; }

private:
    db::Query& statementFor(int rows);

    db::Connection& connection_;
    std::vector<InstalmentChange> queued_;
    // Prepared once per number of rows.
    std::map<int, db::Query> statements_;
    int written_ = 0;
};

}  // namespace database

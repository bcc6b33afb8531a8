#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace db {
class Connection;
}

namespace database {

// The accounts a point-of-sale customer has rows under: the collection
// type's customer control account and, for hire-sale types, its hire
// debtor account (empty otherwise). One id names the customer under both.
struct CustomerAccounts {
    QString control;
    QString hireDebtor;
};

// The next customer id: the highest SubAccID under the control account and
// the hire debtor account plus one, so a debtor account shared by two types
// never hands out an id another customer holds there; 1 for none.
std::int64_t nextCustomerId(db::Connection& connection, const CustomerAccounts& accounts);

// Adds a customer under the next customer id inside the caller's running
// transaction: insert(id) writes all of his rows, only inserting. When one
// of them hits a unique index because the id has meanwhile been taken under
// either account, its rows are undone and the next id is tried (a few
// times). Returns the id saved with; other failures are rethrown.
std::int64_t insertWithNextCustomerId(db::Connection& connection, const CustomerAccounts& accounts,
                                      const std::function<void(std::int64_t)>& insert);

}  // namespace database

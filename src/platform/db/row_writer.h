#pragma once

#include "platform/db/value.h"

#include <QString>

#include <utility>
#include <vector>

namespace db {

class Connection;

using Fields = std::vector<std::pair<QString, Value>>;

// Adds or updates one row of a table named by the code (the original's
// "open the table and AddNew/Update"). Names are quoted and checked; values
// are always bound.
class RowWriter {
public:
    RowWriter(Connection& connection, const QString& table);

    void insert(const Fields& fields);
    // Updates the rows matching every key field (a NULL key field matches
    // NULL); returns how many changed. Throws core::Error without a key.
    int update(const Fields& fields, const Fields& key);
    // Updates when a row matches the key, inserts key + fields otherwise.
    void upsert(const Fields& fields, const Fields& key);

private:
    Connection& connection_;
    QString table_;
};

}  // namespace db

#pragma once

#include "platform/db/value.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace database {

// One place that may still name a master row: a table, a condition on it
// with '?' placeholders, their values, and what the user is told it is.
struct Reference {
    QString table;
    QString condition;
    std::vector<db::Value> values;
    QString what;
};

// The descriptions of the references that have at least one row.
QStringList usesOf(db::Connection& connection, const std::vector<Reference>& references);

// Throws core::Error "<subject> can not be deleted: it is used by <uses>."
// when any reference still has a row.
void refuseWhenInUse(db::Connection& connection, const QString& subject,
                     const std::vector<Reference>& references);

}  // namespace database

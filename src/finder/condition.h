#pragma once

#include "platform/db/value.h"

#include <QString>

#include <vector>

namespace finder {

// A piece of SQL with its '?' values, in the order they appear.
struct Condition {
    QString sql;
    std::vector<db::Value> values;

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};

}  // namespace finder

#pragma once

#include "database/catalogue.h"
#include "platform/db/value.h"

#include <QString>

#include <vector>

namespace db {
class Query;
}

namespace shell::transfer {

// A column carried from one database into another: its name in each.
struct CarriedColumn {
    QString source;
    database::CatalogueColumn target;
};

// The target's columns that the source also has (names without regard to
// case), in the target's order.
std::vector<CarriedColumn> carriedColumns(const std::vector<database::CatalogueColumn>& source,
                                          const std::vector<database::CatalogueColumn>& target);

// The position of the named column in the row's result (any case).
int columnIndex(const db::Query& row, const QString& name);

// The value at the index of the source row as the target column takes it;
// text cut to the target's declared width. Throws core::Error for a value
// that is not of the column's kind.
db::Value carriedValue(const db::Query& row, int index, const CarriedColumn& column);

// "A, B, C" of the names given.
QString columnList(const std::vector<CarriedColumn>& columns, bool targetNames);

}  // namespace shell::transfer

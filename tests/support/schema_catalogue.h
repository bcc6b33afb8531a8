#pragma once

#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace testsupport {

// What the schema tests compare of two databases, as the catalogue of the
// back end reports it: a line for each column of every table and view
// (place, name, type, nullability, default), each index (table, columns,
// uniqueness), each foreign key and each view's definition, names in lower
// case, sorted. Two databases with equal lines have the same schema.
std::vector<std::string> schemaCatalogue(db::Connection& connection);

}  // namespace testsupport

#pragma once

#include "database/schema_statement.h"

#include <QString>

namespace database {

enum class SchemaObjectKind { Table, Index, View, Rows };

// What one statement of a schema script makes: a table, an index, a view,
// or rows of a table (an INSERT that seeds the table the script creates).
struct SchemaObject {
    SchemaObjectKind kind = SchemaObjectKind::Table;
    QString name;  // the table, index or view; for rows, the table they go to
};

// Reads what a statement makes from its first words. Throws core::Error
// naming the statement's place for any other statement: an upgrade could
// not tell whether a database already holds what it makes.
SchemaObject schemaObjectOf(const SchemaStatement& statement);

}  // namespace database

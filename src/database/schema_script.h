#pragma once

#include "database/schema_statement.h"

#include <QString>

#include <vector>

namespace db {
class Dialect;
}

namespace database {

// Splits a schema script into statements for one back end, replacing the
// dialect tokens and dropping comments. The rules are written at the top of
// database/schema/00-foundation.sql. A line "-- NN-name.sql" (as the build
// writes before each joined file) starts a new part, whose lines count from 1.
// Throws core::Error naming the part and line of an unterminated quote,
// comment, statement or block.
std::vector<SchemaStatement> readSchemaScript(const QString& text, const QString& scriptName,
                                              const db::Dialect& dialect);

// The text of a script file; throws core::Error "The schema script <path>
// cannot be read: <reason>." when it cannot be read.
QString readScriptFile(const QString& path);

// readSchemaScript() on a script file, named by its file name.
std::vector<SchemaStatement> readSchemaFile(const QString& path, const db::Dialect& dialect);

}  // namespace database

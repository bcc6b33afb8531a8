#pragma once

#include "database/schema_statement.h"

#include <QString>

#include <vector>

namespace database {

// 16 hexadecimal digits that change with any statement of a schema (its
// comments aside): the upgrade script records the fingerprint of the schema
// each version stands for, so a schema changed without a new version shows.
QString schemaFingerprint(const std::vector<SchemaStatement>& statements);

}  // namespace database

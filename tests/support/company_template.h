#pragma once

#include "platform/db/backend.h"

#include <QString>

namespace testsupport {

// The company schema script the build joined (sql_db.sql).
QString companySchemaScript();
// A schema as it stood at an earlier version, frozen in tests/support/schemas
// ("sql_db", 1 for the company schema that databases made before versions
// were recorded hold; "orgs", 1 for the security store's).
QString earlierSchemaScript(const QString& schema, int version);

// The company database that fresh test databases are copied from, built
// from sql_db.sql once and kept for later test programs while the script's
// statements stay the same: a file in the temporary folder on SQLite, a
// database on the KESTRIX_TEST_PG server on PostgreSQL. Returns the file,
// or the database name. The newest few templates are kept, older ones removed.
QString companyTemplate(db::Backend backend);

}  // namespace testsupport

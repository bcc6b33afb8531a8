#pragma once

#include <QString>

namespace db {
class Dialect;
}

namespace testsupport {

// Checks that the last step of the upgrade script beside a schema script
// records the schema as it stands, and its first step the frozen schema of
// version 1 (tests/support/schemas/<frozen>-1.sql). A failure says which
// step to add, with its fingerprint.
void expectStepsRecordTheSchema(const QString& schemaPath, const QString& frozen);

// The company schema version just below the upgrade step with a statement
// containing `statementPart`, so a test can set a database back to it; 0,
// and a failure, when no step holds such a statement.
int versionBeforeCompanyStep(const db::Dialect& dialect, const QString& statementPart);

}  // namespace testsupport

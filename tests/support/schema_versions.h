#pragma once

#include <QString>

namespace testsupport {

// Checks that the last step of the upgrade script beside a schema script
// records the schema as it stands, and its first step the frozen schema of
// version 1 (tests/support/schemas/<frozen>-1.sql). A failure says which
// step to add, with its fingerprint.
void expectStepsRecordTheSchema(const QString& schemaPath, const QString& frozen);

}  // namespace testsupport

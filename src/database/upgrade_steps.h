#pragma once

#include "database/schema_statement.h"

#include <QString>

#include <vector>

namespace db {
class Dialect;
}

namespace database {

// One numbered step of an upgrade script: what brings a database from the
// version before to `version`, besides the tables, indexes and views that
// the upgrade creates from the schema script. The format is written out in
// database/README.md:
//   -- @step 3
//   -- @table GLAMF        (optional)
//   -- @schema 0123456789abcdef
//   ALTER TABLE GLAMF ADD COLUMN Budget NUMERIC(19,4);
struct UpgradeStep {
    int version = 0;
    int line = 0;  // of its "-- @step" line
    // The step runs only on a database that held this table before the
    // upgrade; one that lacked it gets the table whole from the schema.
    // Empty: it runs on every database below its version.
    QString table;
    // schemaFingerprint() of the schema script at this version.
    QString fingerprint;
    std::vector<SchemaStatement> statements;
};

// Reads an upgrade script for one back end. Steps are numbered 1, 2, 3 …
// in order; step 1 stands for the databases made before versions were
// recorded and holds no statements. Throws core::Error naming the script
// and line of a step out of order, a missing or malformed @schema, a
// directive out of place, a statement before the first step or a
// malformed statement.
std::vector<UpgradeStep> readUpgradeSteps(const QString& text, const QString& scriptName,
                                          const db::Dialect& dialect);

// The upgrade script beside a schema script: sql_db.sql → sql_db-upgrades.sql.
QString upgradeScriptPath(const QString& schemaPath);
// readUpgradeSteps() on that script; throws core::Error as readScriptFile() does.
std::vector<UpgradeStep> readUpgradeStepsBeside(const QString& schemaPath, const db::Dialect& dialect);

}  // namespace database

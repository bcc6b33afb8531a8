/*
 * Ties a schema script to the upgrade script beside it through fingerprints, so that a schema
 * changed without a new step makes a test fail. One check computes the fingerprints of the frozen
 * first version and of the present schema and compares them with those in the first and last
 * steps. The other searches the company steps by statement text to find the version a test can go
 * back to.
 */
#include "schema_versions.h"

#include "company_template.h"

#include "database/schema_fingerprint.h"
#include "database/schema_script.h"
#include "database/upgrade_steps.h"
#include "platform/db/dialect.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

namespace {

QString fingerprintOf(const QString& schemaPath)
{
    return database::schemaFingerprint(database::readSchemaFile(schemaPath, db::Dialect::of(db::Backend::SQLite)));
}

}  // namespace

void expectStepsRecordTheSchema(const QString& schemaPath, const QString& frozen)
{
    // Steps and schemas are both read for SQLite, so the result does not depend on the back end a
    // test runs on.
    const auto steps = database::readUpgradeStepsBeside(schemaPath, db::Dialect::of(db::Backend::SQLite));
    const QString stepsFile = QFileInfo(database::upgradeScriptPath(schemaPath)).fileName();
    EXPECT_EQ(steps.front().fingerprint.toStdString(), fingerprintOf(earlierSchemaScript(frozen, 1)).toStdString())
        << "The frozen schema " << frozen.toStdString() << "-1.sql was changed, or step 1 of "
        << stepsFile.toStdString() << " was.";
    const QString fingerprint = fingerprintOf(schemaPath);
    EXPECT_EQ(steps.back().fingerprint.toStdString(), fingerprint.toStdString())
        << "The schema " << QFileInfo(schemaPath).fileName().toStdString() << " has changed since step "
        << steps.back().version << ": add at the end of database/" << stepsFile.toStdString() << "\n\n-- @step "
        << steps.back().version + 1 << "\n-- @schema " << fingerprint.toStdString()
        << "\n-- <what the version brings>\n\nwith the statements of its column changes (database/README.md).";
}

int versionBeforeCompanyStep(const db::Dialect& dialect, const QString& statementPart)
{
    const auto steps = database::readUpgradeStepsBeside(companySchemaScript(), dialect);
    const auto step = std::find_if(steps.begin(), steps.end(), [&](const database::UpgradeStep& s) {
        return std::any_of(s.statements.begin(), s.statements.end(),
                           [&](const auto& statement) { return statement.sql.contains(statementPart); });
    });
    EXPECT_NE(step, steps.end()) << "no upgrade step holds " << statementPart.toStdString();
    // The first matching step counts: a match in step 7 gives 6. EXPECT_NE does not leave the
    // function, so the end iterator is handled again before it is dereferenced.
    return step == steps.end() ? 0 : step->version - 1;
}

}  // namespace testsupport

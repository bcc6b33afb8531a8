/*
 * Takes databases of different ages through the schema upgrade and compares the result with a
 * database made afresh. Each test builds a starting state on the fixture's connection, runs the
 * upgrade, then reads back the catalogue, the stored version and a few rows. The latest company
 * version comes from the steps script, so the expectations follow new steps by themselves. Tests
 * that need other scripts write them to a temporary folder.
 */
#include "support/backend_fixture.h"
#include "support/company_template.h"
#include "support/schema_catalogue.h"
#include "database/table_names.h"

#include "core/error.h"
#include "database/database_objects.h"
#include "database/schema_runner.h"
#include "database/schema_script.h"
#include "database/schema_upgrade.h"
#include "database/schema_version.h"
#include "database/upgrade_steps.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using database::SchemaUpgrade;

// How the upgrade's messages name a database.
QString labelOf(const db::Connection& connection)
{
    // Expected messages are compared letter for letter, so this must match the upgrade's own
    // naming: the file path with the platform's separators for SQLite, "database on server"
    // otherwise.
    if (connection.backend() == db::Backend::SQLite)
        return QDir::toNativeSeparators(connection.property("Data Source"));
    return QString("%1 on %2").arg(connection.property("Initial Catalog"), connection.property("Data Source"));
}

// Reads the catalogue anew on each call, so it sees what an upgrade has just changed. A database
// without a version record gives nullopt, not 1.
std::optional<int> versionOf(db::Connection& connection)
{
    return database::storedSchemaVersion(connection, database::DatabaseObjects::read(connection));
}

// Gives "no error" when the upgrade goes through, so a database wrongly accepted shows up as a
// text mismatch. Exceptions other than core::Error pass through and fail the test.
std::string upgradeFailure(db::Connection& connection, const QString& schemaPath)
{
    try {
        database::upgradeDatabase(connection, schemaPath, "company database");
    } catch (const core::Error& error) {
        return error.description().toStdString();
    }
    return "no error";
}

class SchemaUpgradeTest : public testsupport::BackendTest {
protected:
    // Takes the version of the last step, so it counts on a list that is not empty and ends with
    // the highest version.
    int latestVersion() const
    {
        return database::readUpgradeStepsBeside(testsupport::companySchemaScript(), db::Dialect::of(backend()))
            .back()
            .version;
    }

    // A database as the program made it before versions were recorded,
    // with a company, an account and a book configuration in it.
    void makeFirstVersion()
    {
        database::runSchemaScript(connection(), testsupport::earlierSchemaScript("sql_db", 1));
        db::execute(connection(), "INSERT INTO GLSetup (CompanyID, CompanyName, DbID) VALUES ('C1', 'North', 7)");
        db::execute(connection(), "INSERT INTO GLAMF (AccountID, AccountName) VALUES ('01-001-0001', 'Cash')");
        db::execute(connection(), "INSERT INTO GLCONFIG (BookID, ConfigID, AccountID) VALUES ('CP', 1, '01-001-0001')");
    }

    void expectFirstVersionRows()
    {
        EXPECT_EQ(db::scalar(connection(), "SELECT CompanyName FROM GLSetup WHERE DbID = 7").toString(), "North");
        // Nothing here inserts into GLCNFGV: 'Cash' reaches it from the GLAMF row that the
        // GLCONFIG row points to, so this also shows that the two still join up after an upgrade.
        EXPECT_EQ(db::scalar(connection(), "SELECT AccountName FROM GLCNFGV WHERE ConfigID = 1").toString(), "Cash");
    }

    // Uses a second database on the same back end. The connection is declared after that database,
    // so it closes before the database is destroyed.
    std::vector<std::string> freshCatalogue()
    {
        testsupport::TestDatabase fresh(backend(), testsupport::Schema::None);
        db::Connection connection(fresh.connectionString());
        database::createCompanyDatabase(connection);
        EXPECT_EQ(versionOf(connection), latestVersion());
        return testsupport::schemaCatalogue(connection);
    }

    // The company scripts copied to a folder of the test's own, with text
    // added to the schema and to the steps; the schema's path.
    QString companyScriptsWith(const QString& schemaAddition, const QString& stepsAddition)
    {
        // The file name matters: the expected failure text quotes sql_db-upgrades.sql, which
        // upgradeScriptPath derives from this name.
        const QString schema = folder_.filePath("sql_db.sql");
        write(schema, database::readScriptFile(testsupport::companySchemaScript()) + schemaAddition);
        write(database::upgradeScriptPath(schema),
              database::readScriptFile(database::upgradeScriptPath(testsupport::companySchemaScript())) +
                  stepsAddition);
        return schema;
    }

    QString scriptsOf(const QString& schemaText, const QString& stepsText)
    {
        const QString schema = folder_.filePath("parts.sql");
        write(schema, schemaText);
        write(database::upgradeScriptPath(schema), stepsText);
        return schema;
    }

private:
    static void write(const QString& path, const QString& text)
    {
        // WriteOnly empties an existing file, so a later case can reuse the path. The file closes
        // on leaving the scope, before the upgrade reads it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            ADD_FAILURE() << "cannot write " << path.toStdString();
    }

    QTemporaryDir folder_;
};

TEST_P(SchemaUpgradeTest, DatabaseOfTheFirstVersionBecomesOneOfTheLatest)
{
    makeFirstVersion();
    ASSERT_EQ(versionOf(connection()), std::nullopt);

    const SchemaUpgrade upgrade = database::upgradeCompanyDatabase(connection());
    // No version was stored, yet the upgrade reports 1: that is what a database without a record
    // counts as.
    EXPECT_EQ(upgrade.from, 1);
    EXPECT_EQ(upgrade.to, latestVersion());
    EXPECT_EQ(versionOf(connection()), latestVersion());
    // Ties the steps to the schema script: if they ended in anything but the schema a new database
    // gets, the catalogues would differ.
    EXPECT_EQ(testsupport::schemaCatalogue(connection()), freshCatalogue());
    expectFirstVersionRows();
}

TEST_P(SchemaUpgradeTest, DatabaseAtTheLatestVersionIsLeftAlone)
{
    makeFirstVersion();
    database::upgradeCompanyDatabase(connection());
    const auto upgraded = testsupport::schemaCatalogue(connection());

    const SchemaUpgrade again = database::upgradeCompanyDatabase(connection());
    EXPECT_EQ(again.from, latestVersion());
    EXPECT_EQ(again.to, latestVersion());
    EXPECT_EQ(testsupport::schemaCatalogue(connection()), upgraded);
    expectFirstVersionRows();
}

TEST_P(SchemaUpgradeTest, DatabaseOfANewerProgramIsRefusedAndLeftAsItWas)
{
    database::createCompanyDatabase(connection());
    db::execute(connection(), "UPDATE SchemaVersion SET Version = ?", {latestVersion() + 1});
    const auto before = testsupport::schemaCatalogue(connection());

    EXPECT_EQ(upgradeFailure(connection(), testsupport::companySchemaScript()),
              QString("The company database %1 has schema version %2, which a newer program made; this program "
                      "knows versions up to %3. Nothing was changed.")
                  .arg(labelOf(connection()))
                  .arg(latestVersion() + 1)
                  .arg(latestVersion())
                  .toStdString());
    EXPECT_EQ(testsupport::schemaCatalogue(connection()), before);
    EXPECT_EQ(versionOf(connection()), latestVersion() + 1);
}

TEST_P(SchemaUpgradeTest, DatabaseWithoutTablesIsNoCompanyDatabase)
{
    EXPECT_EQ(upgradeFailure(connection(), testsupport::companySchemaScript()),
              QString("The database %1 is not a company database: it holds neither a schema version nor any "
                      "table. Nothing was changed.")
                  .arg(labelOf(connection()))
                  .toStdString());
    EXPECT_EQ(tableNames(connection()), QStringList());
}

TEST_P(SchemaUpgradeTest, FailingUpgradeLeavesTheDatabaseAsItWas)
{
    const int latest = latestVersion();
    const struct {
        const char* what;
        QString schemaAddition;
        QString stepsAddition;
        int to;
        QString failure;
    } cases[] = {
        {"a step", "",
         QString("\n-- @step %1\n-- @schema 0000000000000000\n"
                 "ALTER TABLE GLAMF ADD COLUMN Budget NUMERIC(19,4);\n"
                 "UPDATE NoSuchTable SET x = 1;\n")
             .arg(latest + 1),
         latest + 1, "The schema statement at sql_db-upgrades.sql line %1 failed: "},
        {"a new index", "\n-- 99-broken.sql\nCREATE INDEX GLAMFBroken ON GLAMF (NoSuchColumn);\n", "", latest,
         "The schema statement at 99-broken.sql line 1 failed: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest runs SetUp once per test, so each case swaps in a new database by hand. Otherwise
        // makeFirstVersion would meet the tables of the case before.
        TearDown();
        SetUp();
        makeFirstVersion();
        const auto before = testsupport::schemaCatalogue(connection());
        const QString schema = companyScriptsWith(c.schemaAddition, c.stepsAddition);
        const int failingLine = int(database::readScriptFile(database::upgradeScriptPath(schema)).count('\n'));

        const std::string failure = upgradeFailure(connection(), schema);
        const std::string expected = QString("The company database %1 could not be upgraded from schema version 1 "
                                             "to %2; nothing was changed. %3")
                                         .arg(labelOf(connection()))
                                         .arg(c.to)
                                         .arg(c.failure.contains("%1") ? c.failure.arg(failingLine) : c.failure)
                                         .toStdString();
        // Only the beginning is compared, because the back end's own wording follows; the next
        // check makes sure that something does follow.
        EXPECT_EQ(failure.substr(0, expected.size()), expected) << failure;
        EXPECT_GT(failure.size(), expected.size()) << "the back end's message is missing";
        EXPECT_EQ(testsupport::schemaCatalogue(connection()), before);
        // The version record must be undone too, or a later try would skip steps that never took
        // effect.
        EXPECT_EQ(versionOf(connection()), std::nullopt);
        expectFirstVersionRows();
    }
}

// A table added at version 2 gains a column at step 3; a column of a table
// the first version had follows at step 4.
const char* const partsSchema = R"(
CREATE TABLE SchemaVersion (Version INTEGER NOT NULL);
CREATE TABLE Parts (PartID INTEGER NOT NULL PRIMARY KEY, Name @TEXT@(20), Weight NUMERIC(19,4));
CREATE TABLE Bins (BinID INTEGER NOT NULL, Label @TEXT@(10), Capacity INTEGER NOT NULL DEFAULT 0);
INSERT INTO Bins (BinID, Label) VALUES (0, 'Floor');
CREATE UNIQUE INDEX BinsLabel ON Bins (Label);
CREATE VIEW BinLabels AS SELECT BinID, Label, Capacity FROM Bins;
CREATE VIEW HeavyParts AS SELECT PartID, Name FROM Parts WHERE Weight > 10;
)";
// Step 2 has no statement, since Bins, its index and its view come from the schema. A database
// from before version 2 gets Bins with Capacity already in it, so running step 3 there would add
// the column twice; the @table line names the table this depends on. Step 4 must run for both
// starting databases, as both have Parts.
const char* const partsSteps = R"(-- Steps of the parts schema.
-- @step 1
-- @schema 0000000000000000
-- @step 2
-- @schema 0000000000000000
-- Bins, its index and its view.
-- @step 3
-- @table Bins
-- @schema 0000000000000000
ALTER TABLE Bins ADD COLUMN Capacity INTEGER NOT NULL DEFAULT 0;
-- @step 4
-- @table Parts
-- @schema 0000000000000000
ALTER TABLE Parts ADD COLUMN Weight NUMERIC(19,4);
)";

TEST_P(SchemaUpgradeTest, StepOnATableTheDatabaseLackedIsLeftToTheSchema)
{
    const QString schema = scriptsOf(partsSchema, partsSteps);
    const auto fresh = [&] {
        testsupport::TestDatabase database(backend(), testsupport::Schema::None);
        db::Connection connection(database.connectionString());
        database::createDatabase(connection, schema);
        return testsupport::schemaCatalogue(connection);
    }();
    // The database from before versions lacks Bins, so the upgrade creates it from the schema
    // together with the 'Floor' row, hence 1. The one at version 2 has an empty Bins, which gains
    // Capacity by step 3 but must not be given the row, hence 0.
    const struct {
        const char* made;
        QString script;
        std::optional<int> version;
        int floorRows;
    } cases[] = {
        {"before versions", "CREATE TABLE Parts (PartID INTEGER NOT NULL PRIMARY KEY, Name @TEXT@(20));", {}, 1},
        {"at version 2",
         "CREATE TABLE SchemaVersion (Version INTEGER NOT NULL);\n"
         "INSERT INTO SchemaVersion (Version) VALUES (2);\n"
         "CREATE TABLE Parts (PartID INTEGER NOT NULL PRIMARY KEY, Name @TEXT@(20));\n"
         "CREATE TABLE Bins (BinID INTEGER NOT NULL, Label @TEXT@(10));\n"
         "CREATE UNIQUE INDEX BinsLabel ON Bins (Label);\n"
         "CREATE VIEW BinLabels AS SELECT BinID, Label FROM Bins;\n",
         2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made);
        TearDown();
        SetUp();
        database::runSchemaText(connection(), c.script, "earlier.sql");
        db::execute(connection(), "INSERT INTO Parts (PartID, Name) VALUES (1, 'Bolt')");

        const SchemaUpgrade upgrade = database::upgradeDatabase(connection(), schema, "parts database");
        EXPECT_EQ(upgrade.from, c.version.value_or(1));
        EXPECT_EQ(upgrade.to, 4);
        EXPECT_EQ(testsupport::schemaCatalogue(connection()), fresh);
        EXPECT_EQ(db::scalar(connection(), "SELECT Name FROM Parts WHERE PartID = 1").toString(), "Bolt");
        EXPECT_EQ(db::scalar(connection(), "SELECT COUNT(*) FROM BinLabels WHERE Label = 'Floor'").toInt(),
                  c.floorRows)
            << "the schema's rows go only into a table the upgrade creates";
    }
}

KESTRIX_BOTH_BACKENDS(SchemaUpgradeTest);

}  // namespace

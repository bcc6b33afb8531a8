/*
 * Checks two pure text steps of an upgrade that need no database: cutting a script of numbered
 * steps into versions, fingerprints, tables and statements, and telling from one statement what
 * schema object it makes. Well-formed input is compared field by field. Malformed input must throw
 * core::Error, and the whole message is compared, so a change of wording or of the reported line
 * breaks a test here.
 */
#include "core/error.h"
#include "database/schema_object.h"
#include "database/upgrade_steps.h"
#include "platform/db/dialect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using database::readUpgradeSteps;

// The part name and the dialect are fixed: error messages start with steps.sql, and type
// placeholders are expanded the way SQLite needs them.
std::vector<database::UpgradeStep> readSteps(const QString& text)
{
    return readUpgradeSteps(text, "steps.sql", db::Dialect::of(db::Backend::SQLite));
}

TEST(UpgradeSteps, StepsKeepTheirTableFingerprintAndStatementLines)
{
    // Directives and placeholders share the @ sign, so the first line proves that an @ word inside
    // an ordinary comment is passed over. Step 1 carries a fingerprint and no statement; step 3
    // does the same after a step that has a table and statements.
    const auto steps = readSteps("-- @TEXT@ in a comment is no directive.\n"
                            "-- @step 1\n"
                            "-- @schema 0123456789abcdef\n"
                            "\n"
                            "-- @step 2\n"
                            "-- @schema fedcba9876543210\n"
                            "-- @table GLAMF\n"
                            "ALTER TABLE GLAMF ADD COLUMN Note @TEXT@(20);\n"
                            "UPDATE GLAMF SET Note = 'a;b';\n"
                            "-- @step 3\n"
                            "-- @schema 00000000000000ff\n");
    // An assertion rather than an expectation, because the lines below index into the vector.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].version, 1);
    EXPECT_EQ(steps[0].fingerprint, "0123456789abcdef");
    EXPECT_TRUE(steps[0].statements.empty());
    EXPECT_EQ(steps[1].version, 2);
    EXPECT_EQ(steps[1].line, 5);
    EXPECT_EQ(steps[1].table, "GLAMF");
    // The semicolon inside 'a;b' must not end the statement; a plain split at semicolons would
    // give three pieces.
    ASSERT_EQ(steps[1].statements.size(), 2u);
    // The placeholder takes its length along: @TEXT@(20) becomes TEXT COLLATE NOCASE without the
    // 20. The closing semicolon is not part of the stored statement.
    EXPECT_EQ(steps[1].statements[0].sql, "ALTER TABLE GLAMF ADD COLUMN Note TEXT COLLATE NOCASE");
    EXPECT_EQ(steps[1].statements[0].part, "steps.sql");
    EXPECT_EQ(steps[1].statements[0].line, 8);
    EXPECT_EQ(steps[1].statements[1].line, 9);
    // The table of step 2 must not carry over into the step after it.
    EXPECT_TRUE(steps[2].table.isEmpty());
    EXPECT_TRUE(steps[2].statements.empty());
}

TEST(UpgradeSteps, MalformedScriptNamesItsLine)
{
    const char* const first = "-- @step 1\n-- @schema 0123456789abcdef\n";
    const struct {
        std::string script;
        const char* message;
    } cases[] = {
        {"-- nothing yet\n", "steps.sql holds no step."},
        {"SELECT 1;\n-- @step 1\n-- @schema 0123456789abcdef\n", "steps.sql line 1: statement before the first step"},
        {"-- @step 2\n-- @schema 0123456789abcdef\n", "steps.sql line 1: step 2 where step 1 belongs"},
        {std::string(first) + "-- @step 3\n", "steps.sql line 3: step 3 where step 2 belongs"},
        {std::string(first) + "-- @step two\n", "steps.sql line 3: the step number \"two\" is not a whole number"},
        {std::string(first) + "-- @step 2\nSELECT 1;\n", "steps.sql line 3: step 2 has no @schema line"},
        {"-- @step 1\n-- @schema 0123\n", "steps.sql line 2: \"0123\" is not a schema fingerprint of 16 hexadecimal digits"},
        {std::string(first) + "-- @schema 0123456789abcdef\n", "steps.sql line 3: step 1 has a second @schema"},
        {"-- @table GLAMF\n", "steps.sql line 1: @table before the first step"},
        {std::string(first) + "-- @step 2\n-- @table GL AMF\n", "steps.sql line 4: \"GL AMF\" is not a table name"},
        {std::string(first) + "-- @step 2\n-- @table A\n-- @table B\n", "steps.sql line 5: step 2 names a second table"},
        {std::string(first) + "-- @stpe 2\n", "steps.sql line 3: unknown directive @stpe"},
        {std::string(first) + "SELECT 1;\n",
         "steps.sql line 1: step 1 stands for the databases made before versions were recorded; it runs on none"},
        {std::string(first) + "-- @step 2\n-- @schema 0123456789abcdef\nSELECT 'open;\n",
         "steps.sql line 5: quote not closed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            readSteps(QString::fromStdString(c.script));
            ADD_FAILURE() << "no error";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description().toStdString(), c.message);
        }
    }
}

TEST(SchemaObject, StatementsAreTakenForWhatTheyMake)
{
    using database::SchemaObjectKind;
    // Keywords match in any case, and a name ends at a blank, a line break or an opening
    // parenthesis, as in t(x INTEGER). An INSERT is filed as Rows under the table it fills.
    const struct {
        const char* sql;
        SchemaObjectKind kind;
        const char* name;
    } cases[] = {
        {"CREATE TABLE GLAMF (AccountID TEXT)", SchemaObjectKind::Table, "GLAMF"},
        {"create table if not exists t(x INTEGER)", SchemaObjectKind::Table, "t"},
        {"CREATE INDEX GLAMFSegment2 ON GLAMF (Segment2)", SchemaObjectKind::Index, "GLAMFSegment2"},
        {"CREATE UNIQUE INDEX ObjectsObjSName\nON Objects (ObjSName)", SchemaObjectKind::Index, "ObjectsObjSName"},
        {"CREATE VIEW qUAuth AS\nSELECT 1", SchemaObjectKind::View, "qUAuth"},
        {"CREATE VIEW Named(a) AS SELECT 1", SchemaObjectKind::View, "Named"},
        {"INSERT INTO Counters (Name) VALUES ('x')", SchemaObjectKind::Rows, "Counters"},
        {"INSERT INTO Counters(Name) VALUES ('x')", SchemaObjectKind::Rows, "Counters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const database::SchemaObject object = database::schemaObjectOf({c.sql, "a.sql", 3});
        EXPECT_EQ(object.kind, c.kind);
        EXPECT_EQ(object.name, c.name);
    }
    // Starting with CREATE TABLE is not enough: a quoted name and a table made from a SELECT are
    // refused with the same message as a trigger or a DROP.
    for (const char* other : {"CREATE TRIGGER t AFTER INSERT ON A BEGIN SELECT 1; END;", "DROP TABLE A",
                              "CREATE TABLE \"Quoted\" (x INTEGER)", "CREATE TABLE Copy AS SELECT 1"}) {
        SCOPED_TRACE(other);
        try {
            database::schemaObjectOf({other, "a.sql", 3});
            ADD_FAILURE() << "taken";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), "The schema statement at a.sql line 3 is none of CREATE TABLE, CREATE "
                                           "INDEX, CREATE VIEW and INSERT INTO, which an upgrade cannot place.");
        }
    }
}

}  // namespace

#include "core/error.h"
#include "database/schema_script.h"
#include "platform/db/dialect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using database::readSchemaScript;
using database::SchemaStatement;

std::vector<SchemaStatement> readStatements(const QString& text)
{
    return readSchemaScript(text, "test.sql", db::Dialect::of(db::Backend::SQLite));
}

struct Expected {
    std::string sql;
    std::string part;
    int line;
};

void expectStatements(const std::vector<SchemaStatement>& statements, const std::vector<Expected>& expected)
{
    ASSERT_EQ(statements.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].sql);
        EXPECT_EQ(statements[i].sql.toStdString(), expected[i].sql);
        EXPECT_EQ(statements[i].part.toStdString(), expected[i].part);
        EXPECT_EQ(statements[i].line, expected[i].line);
    }
}

TEST(SchemaScript, SplitsOnSemicolonsOutsideQuotesAndComments)
{
    const auto statements = readStatements("-- heading; not a statement\n"
                                 "CREATE TABLE A (x INTEGER); /* a note; here */ INSERT INTO A VALUES (1);\n"
                                 "\n"
                                 "INSERT INTO A VALUES ('a;b -- c /* d');\n"
                                 "INSERT INTO \"we;ird\" VALUES ('it''s; fine'); -- trailing\n"
                                 ";\n"
                                 "SELECT 1 -- the end\n"
                                 "  FROM A;\n");
    expectStatements(statements, {
                                     {"CREATE TABLE A (x INTEGER)", "test.sql", 2},
                                     {"INSERT INTO A VALUES (1)", "test.sql", 2},
                                     {"INSERT INTO A VALUES ('a;b -- c /* d')", "test.sql", 4},
                                     {"INSERT INTO \"we;ird\" VALUES ('it''s; fine')", "test.sql", 5},
                                     {"SELECT 1 \n  FROM A", "test.sql", 7},
                                 });
}

TEST(SchemaScript, CountsLinesWithinEachJoinedPart)
{
    const auto statements = readStatements("-- Company database schema. Generated; do not edit.\n"
                                 "\n"
                                 "-- 00-foundation.sql\n"
                                 "/* two\n   lines */ SELECT 1;\n"
                                 "\n"
                                 "-- 01-security.sql\n"
                                 "\n"
                                 "SELECT\n 'multi\nline';\n"
                                 "SELECT 3;\n");
    expectStatements(statements, {
                                     {"SELECT 1", "00-foundation.sql", 2},
                                     {"SELECT\n 'multi\nline'", "01-security.sql", 2},
                                     {"SELECT 3", "01-security.sql", 5},
                                 });
}

TEST(SchemaScript, BlockRunsAsOneStatement)
{
    const auto statements = readStatements("SELECT 0;\n"
                                 "-- @block\n"
                                 "CREATE TRIGGER t AFTER INSERT ON A BEGIN\n"
                                 "  UPDATE A SET x = 1; -- first\n"
                                 "  UPDATE A SET x = ';';\n"
                                 "END;\n"
                                 "-- @end\n"
                                 "SELECT 1;\n");
    expectStatements(statements, {
                                     {"SELECT 0", "test.sql", 1},
                                     {"CREATE TRIGGER t AFTER INSERT ON A BEGIN\n  UPDATE A SET x = 1; \n"
                                      "  UPDATE A SET x = ';';\nEND;",
                                      "test.sql", 3},
                                     {"SELECT 1", "test.sql", 8},
                                 });
}

TEST(SchemaScript, ReplacesTokensOutsideQuotesPerDialect)
{
    const QString script = "CREATE TABLE T (ID @IDENTITY@, Code @TEXT@(15) NOT NULL, Note @TEXT@,"
                           " At TIMESTAMP DEFAULT @NOW@, Day DATE DEFAULT @TODAY@,"
                           " Tag TEXT DEFAULT '@TEXT@', \"@NOW@\" INTEGER, Mail TEXT DEFAULT 'a@b', Odd @TEXT@(),"
                           " Y @YEAR@(Day), Bare @YEAR@();";
    for (const db::Backend backend : {db::Backend::SQLite, db::Backend::PostgreSQL}) {
        const db::Dialect& dialect = db::Dialect::of(backend);
        const QString expected = QString("CREATE TABLE T (ID %1, Code %2 NOT NULL, Note %2,"
                                         " At TIMESTAMP DEFAULT (%3), Day DATE DEFAULT (%4),"
                                         " Tag TEXT DEFAULT '@TEXT@', \"@NOW@\" INTEGER, Mail TEXT DEFAULT 'a@b',"
                                         " Odd %2(), Y %5, Bare @YEAR@()")
                                     .arg(dialect.identityColumn(), dialect.caseInsensitiveText(),
                                          dialect.currentTimestamp(), dialect.currentDate(), dialect.yearOf("Day"));
        const auto statements = readSchemaScript(script, "test.sql", dialect);
        ASSERT_EQ(statements.size(), 1u);
        EXPECT_EQ(statements[0].sql.toStdString(), expected.toStdString());
    }
}

// Raw bytes have a type of their own on each back end.
TEST(SchemaScript, ReplacesTheBytesToken)
{
    const auto sqlite = readSchemaScript("CREATE TABLE P (Picture @BYTES@);", "test.sql",
                                         db::Dialect::of(db::Backend::SQLite));
    const auto postgres = readSchemaScript("CREATE TABLE P (Picture @BYTES@);", "test.sql",
                                           db::Dialect::of(db::Backend::PostgreSQL));
    ASSERT_EQ(sqlite.size(), 1u);
    ASSERT_EQ(postgres.size(), 1u);
    EXPECT_EQ(sqlite[0].sql, "CREATE TABLE P (Picture BLOB)");
    EXPECT_EQ(postgres[0].sql, "CREATE TABLE P (Picture BYTEA)");
}

TEST(SchemaScript, MalformedScriptNamesPartAndLine)
{
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"SELECT 1;\nCREATE TABLE A (x INTEGER)\n", "test.sql line 2: statement has no closing ';'"},
        {"SELECT 1;\n\nSELECT 'abc;\n", "test.sql line 3: quote not closed"},
        {"SELECT \"name;\n", "test.sql line 1: quote not closed"},
        {"SELECT 1; /* open\n", "test.sql line 1: comment not closed"},
        {"-- 00-a.sql\nSELECT 1\n-- 01-b.sql\nSELECT 2;\n", "00-a.sql line 1: statement has no closing ';'"},
        {"\n-- @block\nCREATE TRIGGER t;\n", "test.sql line 2: block not closed by a line \"-- @end\""},
        {"-- @block\n-- @block\n", "test.sql line 2: @block inside the block opened at line 1"},
        {"SELECT 1\n-- @block\n", "test.sql line 1: statement has no closing ';' before @block"},
        {"SELECT 1;\n-- @end\n", "test.sql line 2: @end without @block"},
        {"-- @block\n-- nothing\n-- @end\n", "test.sql line 1: empty block"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            readStatements(c.script);
            ADD_FAILURE() << "no error";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description().toStdString(), c.message);
        }
    }
}

}  // namespace

#include "support/backend_fixture.h"
#include "support/company_template.h"
#include "database/table_names.h"

#include "core/error.h"
#include "database/schema_runner.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SchemaRunnerTest : public testsupport::BackendTest {
protected:
    QString writeScript(const QString& text)
    {
        const QString path = folder_.filePath("script.sql");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }

private:
    QTemporaryDir folder_;
};

TEST_P(SchemaRunnerTest, TokensGiveIdentityCaseInsensitiveTextAndDefaults)
{
    const QString script = writeScript("CREATE TABLE Sample (\n"
                                       "    ID   @IDENTITY@,\n"
                                       "    Code @TEXT@(10) NOT NULL,\n"
                                       "    Name @TEXT@,\n"
                                       "    Made TIMESTAMP DEFAULT @NOW@,\n"
                                       "    Day  DATE DEFAULT @TODAY@\n"
                                       ");\n"
                                       "CREATE UNIQUE INDEX SampleCode ON Sample (Code);\n");
    database::runSchemaScript(connection(), script);

    const QDate before = QDate::currentDate();
    db::execute(connection(), "INSERT INTO Sample (Code, Name) VALUES (?, ?)", {"abc", "First one"});
    db::execute(connection(), "INSERT INTO Sample (Code, Name) VALUES (?, ?)", {"xyz", "Second"});
    const QDate after = QDate::currentDate();

    db::Query query(connection(), "SELECT ID, Name, Made, Day FROM Sample WHERE Code = ?");
    query.exec({"ABC"});
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.integer("ID"), 1);
    EXPECT_EQ(query.text("Name"), "First one");
    EXPECT_GE(query.dateTime("Made").date(), before);
    EXPECT_LE(query.dateTime("Made").date(), after);
    EXPECT_GE(query.date("Day"), before);
    EXPECT_LE(query.date("Day"), after);
    EXPECT_FALSE(query.next());

    EXPECT_EQ(db::scalar(connection(), "SELECT ID FROM Sample WHERE Name = ?", {"SECOND"}).toInt(), 2);
    try {
        db::execute(connection(), "INSERT INTO Sample (Code) VALUES (?)", {"Abc"});
        ADD_FAILURE() << "a code differing only in case was taken";
    } catch (const db::DatabaseError& error) {
        EXPECT_TRUE(error.isUniqueViolation()) << error.description().toStdString();
    }
}

TEST_P(SchemaRunnerTest, FailingStatementNamesItsPartAndLineAndLeavesNothing)
{
    const QString script = writeScript("-- Generated; do not edit.\n"
                                       "\n"
                                       "-- 00-first.sql\n"
                                       "CREATE TABLE Kept (x INTEGER);\n"
                                       "INSERT INTO Kept VALUES (1);\n"
                                       "\n"
                                       "-- 01-second.sql\n"
                                       "CREATE TABLE AlsoKept (x INTEGER);\n"
                                       "\n"
                                       "INSERT INTO Missing\n"
                                       "VALUES (1);\n");
    try {
        database::runSchemaScript(connection(), script);
        FAIL() << "the script ran";
    } catch (const core::Error& error) {
        const QString message = error.description();
        EXPECT_TRUE(message.startsWith("The schema statement at 01-second.sql line 3 failed: "))
            << message.toStdString();
        EXPECT_TRUE(message.contains("missing", Qt::CaseInsensitive)) << message.toStdString();
    }
    EXPECT_EQ(tableNames(connection()), QStringList());
}

TEST_P(SchemaRunnerTest, MissingScriptIsNamed)
{
    try {
        database::runSchemaScript(connection(), "/nonexistent/kestrix/sql_db.sql");
        FAIL() << "no error";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().startsWith("The schema script /nonexistent/kestrix/sql_db.sql cannot be read"))
            << error.description().toStdString();
    }
}

TEST_P(SchemaRunnerTest, CompanySchemaBesideTheProgramApplies)
{
    EXPECT_EQ(QFileInfo(database::companySchemaScriptPath()), QFileInfo(testsupport::companySchemaScript()));
    database::createCompanyDatabase(connection());
    EXPECT_FALSE(tableNames(connection()).isEmpty());
}

KESTRIX_BOTH_BACKENDS(SchemaRunnerTest);

}  // namespace

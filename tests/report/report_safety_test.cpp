#include "support/backend_fixture.h"

#include "core/error.h"
#include "platform/db/query.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace report {
namespace {

using testsupport::BackendTest;

// What a damaged or hostile file in the shared reports folder may hold:
// statements that write, subreports that hold themselves.
class ReportSafety : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::execute(connection(), QStringLiteral("CREATE TABLE Victim (Id INTEGER)"));
        db::execute(connection(), QStringLiteral("INSERT INTO Victim VALUES (1), (2)"));
    }

    qint64 victims() { return db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Victim")).toLongLong(); }

    static ReportDefinition selecting(const QString& statement)
    {
        ReportDefinition d = readReportText(QStringLiteral(R"(<report>
  <source><select name="S">SELECT 1 AS Id</select></source>
  <detail height="250"><field x="0" y="0" width="1000" height="250">{S.Id}</field></detail>
</report>)"),
                                            QStringLiteral("Safety.rpt"));
        d.source.statement = statement;
        return d;
    }

    void writeReport(const QString& name, const QString& subreport)
    {
        QFile file(folder_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QString sub = subreport.isEmpty() ? QString()
                                                : QStringLiteral(R"(<subreport x="0" y="0" width="3000" height="1000" file="%1"/>)")
                                                      .arg(subreport);
        file.write(QStringLiteral(R"(<report>
  <source><table name="Victim"/></source>
  <reportHeader height="1000"><text x="0" y="0" width="2000" height="250">%1</text>%2</reportHeader>
</report>)")
                       .arg(name, sub)
                       .toUtf8());
    }

    QString runFile(const QString& name)
    {
        ReportDocument document(readReportFile(folder_.filePath(name)));
        try {
            document.run(connection());
            return document.allTexts().join(u'|');
        } catch (const core::Error& error) {
            return error.description();
        }
    }

    QTemporaryDir folder_;
};

TEST_P(ReportSafety, AStatementThatWouldWriteFailsAndTheDatabaseStaysAsItWas)
{
    struct Hostile {
        const char* statement;
        const char* message;
    };
    const Hostile statements[] = {
        {"SELECT 1 AS Id) AS x; COMMIT; DROP TABLE Victim; SELECT * FROM (SELECT 1 AS Id",
         "Safety.rpt, select statement: a report's statement is one SELECT; no statement may follow a ';'"},
        {"SELECT 1 AS Id) AS x; DELETE FROM Victim; --", "no statement may follow a ';'"},
        // One statement that writes: PostgreSQL refuses it in the read-only
        // transaction, SQLite does not know the form.
        {"WITH gone AS (DELETE FROM Victim RETURNING Id) SELECT Id FROM gone", ""},
        {"SELECT Id FROM Victim FOR UPDATE", ""},
    };
    for (const Hostile& h : statements) {
        ReportDocument document(selecting(QString::fromUtf8(h.statement)));
        try {
            document.run(connection());
            document.allTexts();
            ADD_FAILURE() << h.statement << " ran";
        } catch (const core::Error& error) {
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(h.message))) << error.description().toStdString();
        }
        EXPECT_EQ(victims(), 2) << h.statement;
    }
}

// A ';' inside a text, a quoted name or a comment, or one that closes the
// statement, is no second statement; where the two databases read a text or
// comment apart, each is read as that database reads it.
TEST_P(ReportSafety, OnlyAStatementAfterASemicolonIsRefused)
{
    constexpr auto kBoth = 0, kSQLite = 1, kPostgreSQL = 2;
    const char* const kSecond = "Safety.rpt, select statement: a report's statement is one SELECT; no statement may follow a ';'";
    struct Case {
        int backends;
        const char* statement;
        const char* shownOrFault;
    };
    const Case cases[] = {
        {kBoth, "SELECT 'a;b' AS Id", "a;b"},
        {kBoth, "SELECT 'it''s; so' AS Id", "it's; so"},
        {kBoth, "SELECT x.\"a;b\" AS Id FROM (SELECT 2 AS \"a;b\") AS x", "2"},
        {kBoth, "SELECT 1 AS Id; ", "1"},
        {kBoth, "SELECT 1 AS Id;; -- closed\n/* ; */", "1"},
        {kBoth, "SELECT 1 AS Id -- ; DELETE FROM Victim", "1"},
        {kBoth, "SELECT 'a;' || 'b\\' AS Id", "a;b\\"},
        {kBoth, "SELECT 'a' AS Id; DELETE FROM Victim", kSecond},
        {kBoth, "SELECT 1 AS Id -- '\n; DELETE FROM Victim; --'", kSecond},
        {kBoth, "SELECT 1 AS Id /* ' */; DELETE FROM Victim; --'", kSecond},
        {kSQLite, "SELECT [a;b] AS Id FROM (SELECT 1 AS [a;b])", "1"},
        {kSQLite, "SELECT 1 AS Id /* /* */ ; DELETE FROM Victim; */", kSecond},
        {kSQLite, "SELECT $a(') AS Id; DELETE FROM Victim; --'", kSecond},
        {kSQLite, "SELECT 1 AS Id -- '\r; DELETE FROM Victim; --'", "1"},
        {kPostgreSQL, "SELECT $$a;b$$ AS Id", "a;b"},
        {kPostgreSQL, "SELECT $t$a;$$b$t$ AS Id", "a;$$b"},
        {kPostgreSQL, "SELECT E'a\\';b' AS Id", "a';b"},
        {kPostgreSQL, "SELECT 1 AS Id /* /* */ ; DELETE FROM Victim; */", "1"},
        {kPostgreSQL, "SELECT $$'$$ AS Id; DELETE FROM Victim; --'", kSecond},
        {kPostgreSQL, "SELECT E'\\'' AS Id; DELETE FROM Victim; --'", kSecond},
        {kPostgreSQL, "SELECT 1 AS Id -- '\r; DELETE FROM Victim; --'", kSecond},
        {kPostgreSQL, "SELECT 'a\\' AS Id; DELETE FROM Victim; --'",
         "Safety.rpt, select statement: a text with a backslash leaves unclear whether a ';' after it ends the statement"},
    };
    const int backend = GetParam() == db::Backend::SQLite ? kSQLite : kPostgreSQL;
    for (const Case& c : cases) {
        if (c.backends != kBoth && c.backends != backend)
            continue;
        SCOPED_TRACE(c.statement);
        ReportDocument document(selecting(QString::fromUtf8(c.statement)));
        QString shown;
        try {
            document.run(connection());
            shown = document.allTexts().join(u'|');
        } catch (const core::Error& error) {
            shown = error.description();
        }
        EXPECT_EQ(shown, QString::fromUtf8(c.shownOrFault));
        EXPECT_EQ(victims(), 2);
    }
}

TEST_P(ReportSafety, AStatementEndingInACommentReadsItsRowsAtEveryRun)
{
    ReportDocument document(selecting(QStringLiteral("SELECT Id FROM Victim -- every row")));
    document.run(connection());
    EXPECT_EQ(document.allTexts(), QStringList({"1", "2"}));
    db::execute(connection(), QStringLiteral("INSERT INTO Victim VALUES (3)"));
    document.refresh();
    EXPECT_EQ(document.allTexts(), QStringList({"1", "2", "3"}));
}

TEST_P(ReportSafety, ASubreportThatHoldsItsOwnReportFailsNamingTheFile)
{
    writeReport(QStringLiteral("Self.rpt"), QStringLiteral("Self.rpt"));
    writeReport(QStringLiteral("Dot.rpt"), QStringLiteral("./Dot.rpt"));
    writeReport(QStringLiteral("A.rpt"), QStringLiteral("B.rpt"));
    writeReport(QStringLiteral("B.rpt"), QStringLiteral("A.rpt"));
    EXPECT_EQ(runFile(QStringLiteral("Self.rpt")),
              "Self.rpt, subreport Self.rpt: the subreport is this report or one it is drawn in");
    EXPECT_EQ(runFile(QStringLiteral("Dot.rpt")),
              "Dot.rpt, subreport ./Dot.rpt: the subreport is this report or one it is drawn in");
    // Drawn in A.rpt, B.rpt fails on drawing A.rpt in turn.
    EXPECT_EQ(runFile(QStringLiteral("A.rpt")),
              "A.rpt: B.rpt, subreport A.rpt: the subreport is this report or one it is drawn in");
}

TEST_P(ReportSafety, ASubreportOfAnotherFileIsDrawn)
{
    writeReport(QStringLiteral("Main.rpt"), QStringLiteral("Inner.rpt"));
    writeReport(QStringLiteral("Inner.rpt"), QString());
    EXPECT_EQ(runFile(QStringLiteral("Main.rpt")), "Main.rpt|Inner.rpt");
}

INSTANTIATE_TEST_SUITE_P(Backends, ReportSafety, testing::Values(db::Backend::SQLite, db::Backend::PostgreSQL),
                         testsupport::backendTestName);

}  // namespace
}  // namespace report

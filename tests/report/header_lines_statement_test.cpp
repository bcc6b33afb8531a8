#include "support/backend_fixture.h"

#include "platform/db/query.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"

#include <QDate>

#include <memory>

#include <gtest/gtest.h>

namespace report {
namespace {

using testsupport::BackendTest;

// Headers and their lines in one report: whatever the statement makes of
// the selection (on SQLite the header's link columns may be kept off the
// indexes so that the headers drive), the lines read are the same.
class HeaderLinesStatement : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db::execute(connection(), QStringLiteral("CREATE TABLE Heads (LocID INTEGER NOT NULL, DocNo INTEGER NOT NULL,"
                                                 " DocDate DATE, PRIMARY KEY (LocID, DocNo))"));
        db::execute(connection(), QStringLiteral("CREATE TABLE Lines (DetID INTEGER PRIMARY KEY, LocID INTEGER NOT NULL,"
                                                 " DocNo INTEGER NOT NULL, Item VARCHAR(20) NOT NULL)"));
        db::execute(connection(), QStringLiteral("CREATE INDEX LinesDocument ON Lines (LocID, DocNo)"));
        db::execute(connection(), QStringLiteral("CREATE INDEX LinesItem ON Lines (Item, LocID)"));
        db::Query head(connection(), QStringLiteral("INSERT INTO Heads VALUES (?, ?, ?)"));
        db::Query line(connection(), QStringLiteral("INSERT INTO Lines VALUES (?, ?, ?, ?)"));
        const struct {
            int loc, docNo;
            QDate date;
        } heads[] = {{1, 1, QDate(2026, 2, 27)}, {1, 2, QDate(2026, 3, 2)}, {2, 1, QDate(2026, 3, 5)},
                     {3, 1, QDate(2026, 3, 31)}, {2, 2, QDate(2026, 4, 1)}};
        int detId = 0;
        for (const auto& h : heads) {
            head.exec({h.loc, h.docNo, h.date});
            for (const char* item : {"A", "B"})
                line.exec({++detId, h.loc, h.docNo, item});
        }
    }

    std::unique_ptr<ReportDocument> document(const QString& selection)
    {
        auto doc = std::make_unique<ReportDocument>(readReportText(QStringLiteral(R"(<report>
  <source>
    <table name="Heads" alias="H"/>
    <table name="Lines" alias="L" join="inner"><link from="H.LocID" to="L.LocID"/><link from="H.DocNo" to="L.DocNo"/></table>
  </source>
  <parameter name="FROMDATE" type="date"/>
  <parameter name="TODATE" type="date"/>
  <selection>{H.DocDate} in {?FROMDATE} to {?TODATE} and %1</selection>
  <sort by="{H.DocDate}"/>
  <sort by="{H.LocID}"/>
  <sort by="{H.DocNo}"/>
  <sort by="{L.DetID}"/>
  <detail height="200"><field x="0" y="0" width="3000" height="200">ToText({H.LocID}, 0) &amp; '-' &amp; ToText({H.DocNo}, 0) &amp; ' ' &amp; {L.Item}</field></detail>
</report>)")
                                              .arg(selection),
                                          QStringLiteral("Lines.rpt")));
        doc->setParameter(QStringLiteral("FROMDATE"), QDate(2026, 3, 1));
        doc->setParameter(QStringLiteral("TODATE"), QDate(2026, 3, 31));
        doc->run(connection());
        return doc;
    }

    // The first table SQLite's plan reads.
    QString firstScanned(const ReportDocument& doc)
    {
        db::Query plan(connection(), QStringLiteral("EXPLAIN QUERY PLAN ") + doc.statement());
        plan.exec(doc.statementValues());
        return plan.next() ? plan.text(3) : QString();
    }
};

TEST_P(HeaderLinesStatement, LinesAreTheSameWhicheverTableDrives)
{
    const struct {
        const char* selection;
        QStringList lines;
        const char* drivenBy;  // on SQLite
    } cases[] = {
        // Every other range open: the month's headers drive.
        {"{H.LocID} in 0 to 9999 and {H.DocNo} in 0 to 99999999",
         {"1-2 A", "1-2 B", "2-1 A", "2-1 B", "3-1 A", "3-1 B"},
         "SCAN H"},
        // One item: its lines drive by their index.
        {"{H.LocID} in 0 to 9999 and {L.Item} = 'B'", {"1-2 B", "2-1 B", "3-1 B"}, "SEARCH L USING INDEX LinesItem"},
        // One location: its headers by their key.
        {"{H.LocID} in 2 to 2 and {H.DocNo} in 0 to 99999999", {"2-1 A", "2-1 B"}, "SEARCH H USING INDEX"},
    };
    for (const auto& c : cases) {
        const auto doc = document(QString::fromUtf8(c.selection));
        EXPECT_EQ(doc->allTexts(), c.lines) << c.selection;
        if (backend() == db::Backend::SQLite)
            EXPECT_TRUE(firstScanned(*doc).startsWith(QLatin1String(c.drivenBy)))
                << c.selection << ": " << firstScanned(*doc).toStdString() << "\n"
                << doc->statement().toStdString();
    }
}

// A text range on the whole-number link column compares as numbers on
// SQLite (the column's affinity) whether or not the column is kept off the
// indexes. PostgreSQL compares no whole number with a text.
class HeaderLinesOnSqlite : public HeaderLinesStatement {};

TEST_P(HeaderLinesOnSqlite, RangeKeptOffTheIndexesComparesAsTheColumn)
{
    const auto doc = document(QStringLiteral("{H.LocID} in '1' to '2'"));
    EXPECT_TRUE(doc->statement().contains(QLatin1String("+\"H\".\"LocID\" = "))) << doc->statement().toStdString();
    EXPECT_EQ(doc->allTexts(), QStringList({"1-2 A", "1-2 B", "2-1 A", "2-1 B"}));
}

KESTRIX_BOTH_BACKENDS(HeaderLinesStatement);
KESTRIX_ONE_BACKEND(HeaderLinesOnSqlite, SQLite);

}  // namespace
}  // namespace report

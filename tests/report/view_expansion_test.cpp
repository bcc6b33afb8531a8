#include "support/backend_fixture.h"

#include "platform/db/query.h"
#include "report/engine/report_document.h"
#include "report/engine/view_expansion.h"
#include "report/model/report_reader.h"

#include <gtest/gtest.h>

namespace report {
namespace {

using testsupport::BackendTest;

const char* const kCustomersView =
    "CREATE VIEW Customers AS\n"
    "SELECT c.LocID, c.CustID, n.Title AS Name, c.Town -- the address shown\n"
    "FROM Cust c\n"
    "LEFT JOIN Types t ON t.LocID = c.LocID\n"
    "LEFT OUTER JOIN Names AS n ON n.AccountID = t.AccountID AND n.SubAccID = c.CustID;";

TEST(ViewDefinition, AViewOfLeftJoinsByEqualColumnsIsReadAsItsTables)
{
    const auto view = readViewDefinition(QString::fromUtf8(kCustomersView));
    ASSERT_TRUE(view);
    ASSERT_EQ(view->tables.size(), 3u);
    EXPECT_EQ(view->tables[0].table, "Cust");
    EXPECT_EQ(view->tables[0].alias, "c");
    EXPECT_TRUE(view->tables[0].on.empty());
    EXPECT_EQ(view->tables[2].table, "Names");
    EXPECT_EQ(view->tables[2].alias, "n");
    EXPECT_EQ(view->tables[2].on, (std::vector<std::pair<QString, QString>>{{"n.AccountID", "t.AccountID"},
                                                                            {"n.SubAccID", "c.CustID"}}));
    const ViewExpansion::Column* name = view->column(QStringLiteral("NAME"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->alias, "n");
    EXPECT_EQ(name->column, "Title");
    EXPECT_FALSE(view->column(QStringLiteral("Title")));
}

TEST(ViewDefinition, AViewOfAnyOtherFormStaysAView)
{
    const char* const others[] = {
        "CREATE VIEW V AS SELECT c.LocID FROM Cust c",
        "CREATE VIEW V AS SELECT c.LocID, t.AccountID FROM Cust c JOIN Types t ON t.LocID = c.LocID",
        "CREATE VIEW V AS SELECT c.LocID FROM Cust c LEFT JOIN Types t ON t.LocID = c.LocID WHERE c.CustID > 0",
        "CREATE VIEW V AS SELECT c.LocID, t.Rate * 2 AS Twice FROM Cust c LEFT JOIN Types t ON t.LocID = c.LocID",
        "CREATE VIEW V AS SELECT c.LocID, UPPER(t.Name) AS Name FROM Cust c LEFT JOIN Types t ON t.LocID = c.LocID",
        "CREATE VIEW V AS SELECT c.LocID FROM Cust c LEFT JOIN Types t ON t.LocID = 1",
        "CREATE VIEW V AS SELECT c.LocID FROM Cust c LEFT JOIN Types t ON t.LocID = t.Other",
        "CREATE VIEW V AS SELECT c.LocID FROM Cust c LEFT JOIN Types t ON t.LocID = x.LocID",
        "CREATE VIEW V AS SELECT c.LocID FROM Cust c LEFT JOIN Types t ON t.LocID = c.LocID OR t.LocID IS NULL",
        "CREATE VIEW V AS SELECT c.LocID FROM Cust c LEFT JOIN Types t ON t.LocID = c.LocID UNION SELECT 1",
        "CREATE VIEW V AS SELECT \"c\".\"Loc ID\" FROM Cust c LEFT JOIN Types t ON t.LocID = c.LocID",
        "CREATE VIEW V AS SELECT c.LocID FROM Cust c LEFT JOIN Types t ON t.LocID = c.LocID; SELECT 1",
    };
    for (const char* text : others)
        EXPECT_FALSE(readViewDefinition(QString::fromUtf8(text))) << text;
}

class ViewExpansionReport : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* sql : {"CREATE TABLE Lines (Id INTEGER, LocID INTEGER, CustID INTEGER)",
                                "CREATE TABLE Cust (LocID INTEGER, CustID INTEGER, Town VARCHAR(20))",
                                "CREATE TABLE Types (LocID INTEGER, AccountID VARCHAR(10))",
                                "CREATE TABLE Names (AccountID VARCHAR(10), SubAccID INTEGER, Title VARCHAR(20))",
                                kCustomersView,
                                "INSERT INTO Lines VALUES (1, 1, 7), (2, 2, 7), (3, 1, 8), (4, 1, 7)",
                                "INSERT INTO Cust VALUES (1, 7, 'Lahore'), (2, 7, 'Multan'), (1, 9, 'Quetta')",
                                "INSERT INTO Types VALUES (1, '03-001')",
                                "INSERT INTO Names VALUES ('03-001', 7, 'Akram'), ('03-001', 8, 'Nobody')"})
            db::execute(connection(), QString::fromUtf8(sql));
    }
};

// A line whose customer has no name row, and one without a customer, are
// listed as with the view itself, blanks and all, on both back ends; on
// SQLite the view is joined by its tables.
TEST_P(ViewExpansionReport, ALeftJoinedViewGivesTheViewsRows)
{
    ReportDocument doc(readReportText(QStringLiteral(R"(<report>
  <source>
    <table name="Lines" alias="L"/>
    <table name="Customers" join="left"><link from="L.LocID" to="Customers.LocID"/><link from="L.CustID" to="Customers.CustID"/></table>
  </source>
  <selection>{L.Id} &lt; 4</selection>
  <sort by="{L.Id}"/>
  <detail height="200">
    <field x="0" y="0" width="500" height="200">ToText({L.Id}, 0)</field>
    <field x="600" y="0" width="1500" height="200">'[' &amp; {Customers.Name} &amp; ']'</field>
    <field x="2200" y="0" width="1500" height="200">'(' &amp; {Customers.Town} &amp; ')'</field>
  </detail>
</report>)"),
                                      QStringLiteral("Customers.rpt")));
    doc.run(connection());
    EXPECT_EQ(doc.pageTexts(0),
              QStringList({"1", "[Akram]", "(Lahore)", "2", "[]", "(Multan)", "3", "[]", "()"}));
    const bool asView = doc.statement().contains(QStringLiteral("\"Customers\" AS"), Qt::CaseInsensitive);
    EXPECT_EQ(asView, backend() != db::Backend::SQLite)
        << doc.statement().toStdString();
}

KESTRIX_BOTH_BACKENDS(ViewExpansionReport);

}  // namespace
}  // namespace report

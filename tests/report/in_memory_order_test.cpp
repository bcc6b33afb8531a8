/*
 * Hands five fixed rows to a report with setRows, runs it and compares the printed Ids with an
 * order worked out by hand. Each case puts its own sort or group elements into the same report
 * text, so only the keys differ between runs. No table is created here: the rows come from setRows
 * alone.
 */
#include "support/backend_fixture.h"

#include "report/engine/report_document.h"
#include "report/model/report_reader.h"

#include <QDate>

#include <gtest/gtest.h>

namespace report {
namespace {

using testsupport::BackendTest;

class InMemoryOrder : public BackendTest {};

// Given rows are ordered by the engine itself, as rows are whose first
// group is a formula: several keys, each ascending or descending, nulls
// first, texts without regard to case, rows of equal keys as they came.
TEST_P(InMemoryOrder, RowsFollowTheirKeysAndTiesKeepTheirOrder)
{
    RowSet rows;
    rows.columns = {QStringLiteral("Id"), QStringLiteral("Code"), QStringLiteral("Day"), QStringLiteral("Amount")};
    rows.rows = {{Value(1), Value("b"), Value(QDate(2026, 1, 2)), Value(5)},
                 {Value(2), Value("A"), Value(QDate(2026, 1, 1)), Value(7)},
                 {Value(3), Value("a"), Value(QDate(2026, 1, 3)), Value(5)},
                 {Value(4), Value(), Value(QDate(2026, 1, 1)), Value(7)},
                 {Value(5), Value("B"), Value(QDate()), Value(1)}};
    // By code, row 4 leads with no code, then 2 and 3 (A, a), then 1 and 5 (b, B), each pair in
    // its given order. The doubled amounts are 2 for row 5, 10 for 1 and 3, 14 for 2 and 4. In the
    // last case row 5 ends the list, as its key has no date and begins with a letter where the
    // others begin with a digit.
    const struct {
        const char* sorts;
        QStringList ids;
    } cases[] = {
        {R"(<sort by="{T.Code}"/>)", {"4", "2", "3", "1", "5"}},
        {R"(<sort by="{T.Day}"/><sort by="{T.Id}" order="descending"/>)", {"5", "4", "2", "1", "3"}},
        {R"(<sort by="{T.Amount}" order="descending"/><sort by="{T.Code}"/>)", {"4", "2", "3", "1", "5"}},
        {R"(<group by="{T.Amount} * 2"><header height="0"/><footer height="0"/></group>)", {"5", "1", "3", "2", "4"}},
        {R"(<group by="ToText({T.Day}, 'yyyy-MM-dd') &amp; {T.Code}"><header height="0"/><footer height="0"/></group>)",
         {"4", "2", "1", "3", "5"}},
    };
    for (const auto& c : cases) {
        ReportDocument doc(readReportText(QStringLiteral(R"(<report>
  <source><table name="Lines" alias="T"/></source>
  %1
  <detail height="200"><field x="0" y="0" width="1000" height="200">ToText({T.Id}, 0)</field></detail>
</report>)")
                                              .arg(QString::fromUtf8(c.sorts)),
                                          QStringLiteral("Order.rpt")));
        doc.setRows(rows);
        doc.run(connection());
        EXPECT_EQ(doc.pageTexts(0), c.ids) << c.sorts;
    }
}

KESTRIX_BOTH_BACKENDS(InMemoryOrder);

}  // namespace
}  // namespace report

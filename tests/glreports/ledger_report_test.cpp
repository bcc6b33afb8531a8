/*
 * Previews the two general ledger files over the ledger fixture and compares the drawn texts with
 * balances worked out from its four vouchers. The period is fixed to the first quarter of 2026, so
 * JV-1 counts only in the opening balance and JV-4 falls outside. print() builds the launch and
 * returns the texts in drawing order, and account() cuts one account's block out of them.
 */
#include "ledger_fixture.h"

#include "common/report_wrapper/report_launch.h"

namespace {

// The ledger files over the fixture, launched as the dialog launches them.
class LedgerReportTest : public LedgerFixture {
protected:
    QStringList print(const QString& file, const QString& from, const QString& to, bool postedOnly)
    {
        common::ReportLaunch launch;
        launch.reportSource = file;
        launch.reportTitle = "General Ledger";
        launch.parameters = {{"FROMDATE", "01/01/2026"}, {"TODATE", "03/31/2026"},   {"FROMACCID", from},
                             {"TOACCID", to},            {"FROMSUBACCID", 0},        {"TOSUBACCID", 99999}};
        // Without this the launch keeps its default selection and unposted lines are drawn too.
        if (postedOnly) {
            launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
            launch.selectionFormula = " And {GLTRV.Posted}=true";
        }
        return preview(launch);
    }

    // The drawn texts of one account's ledger, from its code to its closing.
    static QString account(const QStringList& texts, const QString& code)
    {
        // The block ends three texts after the closing caption, with the debit total, credit total
        // and balance; hence the 4, which counts the caption as well. A missing code or caption
        // gives an empty string, which fails the comparison.
        const qsizetype start = texts.indexOf(code);
        const qsizetype end = texts.indexOf("Closing Balance", start);
        return start < 0 || end < 0 ? QString() : texts.mid(start, end - start + 4).join(u'|');
    }
};

TEST_P(LedgerReportTest, OpeningRunningAndClosingBalances)
{
    // Cash opens at 1,000.00 from JV-1, and JV-2 takes 200.00 off, leaving 800.00. When unposted
    // lines count, JV-3 adds 50.00 and the closing becomes 850.00.
    const struct {
        bool postedOnly;
        const char* cash;
    } cases[] = {
        {true, "10-100-0001|Cash in hand|Opening Balance|1,000.00|10/01/2026|JV-2|n||200.00|800.00"
               "|Closing Balance|0.00|200.00|800.00"},
        {false, "10-100-0001|Cash in hand|Opening Balance|1,000.00|10/01/2026|JV-2|n||200.00|800.00"
                "|05/02/2026|JV-3|n|50.00||850.00|Closing Balance|50.00|200.00|850.00"},
    };
    for (const auto& c : cases) {
        const QStringList texts = print("GLLedg.rpt", "__-___-____", "99-999-9999", c.postedOnly);
        EXPECT_EQ(account(texts, "10-100-0001"), c.cash);
        // The only sale inside the period is the unposted JV-3, so the Sales account has nothing
        // to show in a posted-only ledger.
        EXPECT_EQ(texts.contains("Sales"), !c.postedOnly);
    }
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(LedgerReportTest, TypedCodesCoverWhatTheyBeginWith)
{
    // A partly typed To code reaches the last account beginning with it, so 12 in both boxes still
    // finds 12-100-0001. A blank To code sets no upper limit.
    const struct {
        const char* from;
        const char* to;
        QStringList shown;
        QStringList hidden;
    } cases[] = {
        {"__-___-____", "99-999-9999", {"Cash in hand", "Bank current", "Capital"}, {}},
        {"12-___-____", "12-___-____", {"Bank current"}, {"Cash in hand", "Capital"}},
        {"__-___-____", "__-___-____", {"Cash in hand", "Bank current", "Capital"}, {}},
        {"10-100-0001", "10-100-0001", {"Cash in hand"}, {"Bank current"}},
    };
    for (const auto& c : cases) {
        const QStringList texts = print("GLLedg.rpt", c.from, c.to, true);
        for (const QString& name : c.shown)
            EXPECT_TRUE(texts.contains(name)) << c.from << " " << c.to << " " << name.toStdString();
        for (const QString& name : c.hidden)
            EXPECT_FALSE(texts.contains(name)) << c.from << " " << c.to << " " << name.toStdString();
    }
}

TEST_P(LedgerReportTest, TheOtherLinesOfEachVoucherFollowItsLine)
{
    const QStringList texts = print("GLLedgO.rpt", "10-___-____", "10-___-____", false);
    // The contra lines show their own amounts but leave the running balance alone: it goes from
    // 800.00 to 850.00 through cash's 50.00 only.
    EXPECT_EQ(account(texts, "10-100-0001"),
              "10-100-0001|Cash in hand|Opening Balance|1,000.00|10/01/2026|JV-2|n||200.00|800.00"
              "|12-100-0001|Bank current|200.00||05/02/2026|JV-3|n|50.00||850.00|40-100-0001|Sales||50.00"
              "|Closing Balance|50.00|200.00|850.00");
}

KESTRIX_BOTH_BACKENDS(LedgerReportTest);

}  // namespace

/*
 * Draws the sub-ledger report files over the fixture's vouchers and compares the texts, so
 * balances, grouping and filters are checked rather than the launch alone. body turns a Print into
 * a ReportLaunch, previews it through the base class and cuts off the page heading and footer. The
 * tests then compare the rest as one joined string or search it for names.
 */
#include "sub_ledger_fixture.h"

namespace {

// The sub-ledger files over the fixture, launched as the dialog launches them.
class SubLedgerReportTest : public SubLedgerFixture {
protected:
    // The inputs that vary between prints. The period is fixed in body, so the expected balances
    // hold for January to March 2026 only.
    struct Print {
        const char* file;
        const char* first;
        const char* second;
        int fromParty;
        int toParty;
        bool postedOnly;
    };

    // The drawn texts from the first group's heading to the page footer.
    QStringList body(const Print& p, const QString& condition = {})
    {
        common::ReportLaunch launch;
        launch.reportSource = p.file;
        // Voucher 1 of December is before this period and shows only as the opening 500.00, and
        // voucher 6 of April is left out. The parties are cast to double because the dialog sends
        // them as that type.
        launch.parameters = {{"FROMDATE", "01/01/2026"}, {"TODATE", "03/31/2026"},
                             {"FROMACCID", p.first},     {"TOACCID", p.second},
                             {"FROMSUBACCID", double(p.fromParty)}, {"TOSUBACCID", double(p.toParty)}};
        launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
        launch.selectionFormula = (p.postedOnly ? " And {GLTRV.Posted}=true" : "") + condition;
        // With no condition at all the launch must switch to the file's own formula, as the dialog
        // does when unposted lines are included.
        if (launch.selectionFormula.isEmpty())
            launch.selection = common::ReportLaunch::Selection::FileOwn;
        const QStringList texts = preview(launch);
        // indexOf matches whole texts, so "Opening Balance" is not taken for the column heading
        // "Balance". A missing heading gives -1 + 1 = 0, which returns an empty list below.
        const qsizetype start = texts.indexOf("Balance") + 1;
        // The page footer draws the print date and the page number last.
        return start <= 0 || texts.size() < start + 2 ? QStringList() : texts.mid(start, texts.size() - start - 2);
    }
};

TEST_P(SubLedgerReportTest, EachKindOnAPartyUnderTwoAccounts)
{
    // Party 5 opens at 500; less 200 is 300, less the advance of 300 is 0, and the unposted 100
    // makes 100 where postedOnly is false. GLSLedg3 closes each account apart, 300 and -300, then
    // combines them to 0. GLSLedg4 names the closing line by its sign and draws -300 as a payable
    // of 300. GLSLedg1 and GLSLedg3 draw party 5 alone although 6 lies within 5 to 999999. Blanks
    // in an account leave it open: 13-___-____ as both bounds takes in 13-100-0001 and
    // 13-200-0001.
    const struct {
        Print print;
        const char* drawn;
    } cases[] = {
        {{"GLSLedg.rpt", "__-___-____", "99-999-9999", 1, 999999, true},
         "13-100-0001|Debtors|5|Hamid Traders|Opening Balance|500.00|10/01/2026|JV-2|n||200.00|300.00"
         "|Closing Balance|0.00|200.00|300.00"
         "|6|Noor & Sons|Opening Balance|0.00|20/01/2026|JV-5|n|70.00||70.00|Closing Balance|70.00|0.00|70.00"
         "|13-200-0001|Advances|5|Hamid Traders|Opening Balance|0.00|01/02/2026|JV-3|n||300.00|-300.00"
         "|Closing Balance|0.00|300.00|-300.00"},
        {{"GLSLedg.rpt", "13-1__-____", "13-1__-____", 6, 6, true},
         "13-100-0001|Debtors|6|Noor & Sons|Opening Balance|0.00|20/01/2026|JV-5|n|70.00||70.00"
         "|Closing Balance|70.00|0.00|70.00"},
        {{"GLSLedg1.rpt", "13-100-0001", "13-200-0001", 5, 999999, false},
         "5|Hamid Traders|Opening Balance|500.00|10/01/2026|JV-2|13-100-0001|n||200.00|300.00"
         "|01/02/2026|JV-3|13-200-0001|n||300.00|0.00|10/02/2026|JV-4|13-100-0001|n|100.00||100.00"
         "|Closing Balance|100.00|500.00|100.00"},
        {{"GLSLedg2.rpt", "13-100-0001", "13-200-0001", 1, 999999, true},
         "5|Hamid Traders|Opening Balance|500.00|10/01/2026|JV-2|13-100-0001|n||200.00|300.00"
         "|01/02/2026|JV-3|13-200-0001|n||300.00|0.00|Closing Balance|0.00|500.00|0.00"
         "|6|Noor & Sons|Opening Balance|0.00|20/01/2026|JV-5|13-100-0001|n|70.00||70.00"
         "|Closing Balance|70.00|0.00|70.00"},
        {{"GLSLedg2.rpt", "13-___-____", "13-___-____", 5, 5, true},
         "5|Hamid Traders|Opening Balance|500.00|10/01/2026|JV-2|13-100-0001|n||200.00|300.00"
         "|01/02/2026|JV-3|13-200-0001|n||300.00|0.00|Closing Balance|0.00|500.00|0.00"},
        {{"GLSLedg3.rpt", "13-100-0001", "13-200-0001", 5, 999999, true},
         "5|Hamid Traders|13-100-0001|Debtors|Opening Balance|500.00|10/01/2026|JV-2|n||200.00|300.00"
         "|Closing Balance|0.00|200.00|300.00"
         "|13-200-0001|Advances|Opening Balance|0.00|01/02/2026|JV-3|n||300.00|-300.00"
         "|Closing Balance|0.00|300.00|-300.00|Combined Closing Balance|0.00|500.00|0.00"},
        {{"GLSLedg4.rpt", "13-100-0001", "13-200-0001", 6, 999999, true},
         "6|Noor & Sons|Opening Balance|0.00|20/01/2026|JV-5|13-100-0001|n|70.00||70.00"
         "|Balance Receivable|70.00|0.00|70.00"},
        {{"GLSLedg4.rpt", "13-200-0001", "13-200-0001", 5, 999999, true},
         "5|Hamid Traders|Opening Balance|0.00|01/02/2026|JV-3|13-200-0001|n||300.00|-300.00"
         "|Balance Payable|0.00|300.00|300.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(body(c.print).join(u'|'), c.drawn) << c.print.file << " " << c.print.first;
    // Drawing these files must not raise a message.
    EXPECT_TRUE(prompts().calls().isEmpty());
}

// The customer screens append a name condition to the file's own formula.
TEST_P(SubLedgerReportTest, TheCustomerLedgerTakesANameCondition)
{
    // The name condition follows the posted one, so its leading space keeps "true" and "and"
    // apart. The lower-case pattern still has to find "Noor & Sons".
    const QStringList drawn = body({"GLSLedg2.rpt", "13-100-0001", "13-200-0001", 1, 999999, true},
                                   " and {GLTRV.SubAccName} like '*noor*' ");
    EXPECT_TRUE(drawn.contains("Noor & Sons"));
    EXPECT_FALSE(drawn.contains("Hamid Traders"));
}

KESTRIX_BOTH_BACKENDS(SubLedgerReportTest);

}  // namespace

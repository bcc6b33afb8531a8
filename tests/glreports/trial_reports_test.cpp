/*
 * Runs the trial balance report files over a small ledger and compares the text they draw. A test
 * builds a parameter list, print() launches the file and returns the drawn texts as one string,
 * and the test looks for fragments that must or must not occur in it. A fragment spans
 * neighbouring texts, so it checks the order of rows and their amounts together; two bars side by
 * side stand for an empty text. print() also leaves the page orientation in landscape_ for the
 * caller to compare.
 */
#include "database/trial_ledger.h"
#include "report_dialog_test.h"

#include "common/report_wrapper/report_launch.h"
#include "common/report_wrapper/vreport.h"
#include "report/engine/report_document.h"

#include <cstdint>

namespace {

// The trial balance family's files over the small ledger of February 2026,
// launched with the parameters the dialog sends.
class TrialReportsTest : public ReportDialogTest {
protected:
    void SetUp() override
    {
        ReportDialogTest::SetUp();
        // The inserts below need a working connection, which a skipped or failed base set-up may
        // not have left.
        if (IsSkipped() || HasFatalFailure())
            return;
        useReportsFolder();
        insertFullSetup();
        testsupport::insertTrialLedger(connection());
    }

    // QVariant remembers the C++ type, so a 16-bit and a 32-bit value remain different parameter
    // types even when the numbers are equal.
    static QVariant whole16(int value) { return QVariant::fromValue<std::int16_t>(std::int16_t(value)); }
    static QVariant whole32(int value) { return QVariant::fromValue<std::int32_t>(value); }

    // The drawn texts joined by "|", or nothing when the report did not run.
    QString print(const QString& file, const common::VReport::Entries& parameters, const QString& selection = {})
    {
        common::ReportLaunch launch;
        launch.reportSource = file;
        launch.reportTitle = "Trial Balance";
        launch.parameters = parameters;
        // A formula goes out in Replace mode; an empty argument leaves the default selection of
        // the launch as it is.
        if (!selection.isEmpty()) {
            launch.selection = common::ReportLaunch::Selection::Replace;
            launch.selectionFormula = selection;
        }
        const common::VReport& report = previews_->launch(connection(), launch);
        if (!report.document())
            return {};
        // Written only when a document exists, so after an empty return it still holds the
        // orientation of the run before.
        landscape_ = report.document()->definition().page.orientation == QPageLayout::Landscape;
        return report.document()->allTexts().join(u'|');
    }

    // The default bounds are an unfilled account mask and a code of nines, which leave the account
    // range open.
    static common::VReport::Entries trial(int level, int zb, const char* from = "__-___-____",
                                          const char* to = "99-999-9999")
    {
        // Dates travel as day/month/year text: 01/02/2026 is the first of February.
        return {{"LEVEL", whole16(level)},        {"ZB", whole16(zb)}, {"@FromDate", "01/02/2026"},
                {"@ToDate", "28/02/2026"},        {"@FromAccountID", from}, {"@ToAccountID", to}};
    }
    static common::VReport::Entries analysis(int zb)
    {
        // @FromDate must stay the first entry and ZB the last, because the monthly case overwrites
        // the one and removes the other by position.
        return {{"@FromDate", "01/02/2026"},      {"@ToDate", "28/02/2026"}, {"@FromAccountID", "__-___-____"},
                {"@ToAccountID", "99-999-9999"},  {"@FromSubAccID", whole32(0)}, {"@ToSubAccID", whole32(9999999)},
                {"ZB", whole16(zb)}};
    }

    bool landscape_ = false;
};

TEST_P(TrialReportsTest, EachFilePrintsItsRowsAndTotals)
{
    // The range starts and ends at one account, which is why Cash in hand must be missing from the
    // sub-ledger.
    const common::VReport::Entries subTrial{
        {"LEVEL", whole16(3)},          {"@FromAccountID", "10-200-0001"}, {"@ToAccountID", "10-200-0001"},
        {"@FromSubAccID", whole32(0)},  {"@ToSubAccID", whole32(9999999)}, {"@FromDate", "01/02/2026"},
        {"@ToDate", "28/02/2026"},      {"ZB", whole16(1)}};
    common::VReport::Entries monthly = analysis(0);
    // Drops ZB, then moves the start date into January so that two months are printed. The closing
    // balance runs on between them: cash stands at 500.00 in January, and 100.00 more gives 600.00
    // in February.
    monthly.pop_back();
    monthly.front().second = "15/01/2026";
    // The figures tie up between the files. Cash 600.00 and Debtors 200.00 at level 3 make Assets
    // 800.00 at level 1, and Receivables at level 2 go 0.00 + 300.00 - 100.00 = 200.00.
    // GLTrial4.rpt totals 900.00 a side instead of 800.00, because the two sub-accounts of Debtors
    // are not netted: 600 + 300 against 800 + 100.
    const struct {
        const char* file;
        common::VReport::Entries parameters;
        bool landscape;
        QStringList shown;
        // ZB does not act alike in the files. With 1, GLTrial.rpt leaves out Bank current, yet
        // GLTrial4A.rpt with 1 prints a sub-account at 0.00 that GLTrial4.rpt with 0 leaves out.
        QStringList hidden;
    } cases[] = {
        {"GLTrial.rpt", trial(3, 1), false,
         {"10-100-0001|Cash in hand|600.00||10-200-0001|Debtors|200.00||20-100-0001|Creditors||800.00|Total|800.00|800.00"},
         {"Bank current"}},
        {"GLTrial.rpt", trial(1, 0), false, {"10|Assets|800.00||20|Liabilities||800.00|30|Reserve|||Total"}, {}},
        {"GLTrial1.rpt", trial(2, 1), true,
         {"10-100|Cash and bank|500.00|100.00||600.00||10-200|Receivables|0.00|300.00|100.00|200.00||"
          "20-100|Payables|-500.00||300.00||800.00|Total|0.00|400.00|400.00|800.00|800.00"},
         {"Funds"}},
        {"GLTrial4.rpt", trial(8, 0), false,
         {"10-200-0001|Debtors|1|Ali Raza|300.00||2|Sara Khan||100.00|Account Total|300.00|100.00",
          "Total|900.00|900.00"},
         {"Zain Malik"}},
        {"GLTrial4A.rpt", trial(8, 1, "10-200-0001", "10-200-0001"), true,
         {"1|Ali Raza|0.00|300.00||300.00||2|Sara Khan|0.00||100.00||100.00|3|Zain Malik|0.00|||||Account Total",
          "Total|300.00|100.00"}, {}},
        {"GLTrial2.rpt", trial(9, 0), false,
         {"10-200-0001|Debtors|0.00|300.00|100.00|200.00", "Total|0.00|400.00|400.00|0.00"}, {"Bank current"}},
        {"GLTrial20.rpt", trial(10, 1), false, {"10-200-0001|Debtors|200.00", "10-200-0002|Agents"},
         {"Cash in hand"}},
        {"GLTrial21.rpt", trial(11, 0), false, {"10-200-0001|Debtors|1|Ali Raza|300.00||2|Sara Khan||100.00|Account Total"},
         {"Agents", "Zain Malik"}},
        {"GLANL.rpt", analysis(1), false,
         {"10-100-0001|Cash in hand|0||500.00|100.00|0.00|600.00|Account Total",
          "2|Sara Khan|0.00|0.00|100.00|-100.00|Account Total|0.00|300.00|100.00|200.00", "Total|0.00|"},
         {}},
        {"GLSubTrl.rpt", subTrial, false,
         {"10-200-0001|Debtors|1|Ali Raza|300.00||2|Sara Khan||100.00|Account Total|300.00|100.00|Total"},
         {"Cash in hand"}},
        {"GLSubTrl1.rpt", subTrial, true, {"1|Ali Raza|0.00|300.00||300.00||2|Sara Khan|0.00||100.00||100.00|Account Total"}, {}},
        {"GLCONS.rpt", monthly, false,
         {"10-100-0001|Cash in hand|Jan-2026|500.00||500.00|Feb-2026|100.00||600.00|Account Total|600.00|0.00",
          "10-200-0001|Debtors|Jan-2026|||0.00|Feb-2026|300.00|100.00|200.00"},
         {}},
    };
    for (const auto& c : cases) {
        // The loop goes on after a failed EXPECT, so the message has to name the report it belongs
        // to.
        SCOPED_TRACE(c.file);
        const QString texts = print(c.file, c.parameters);
        EXPECT_EQ(landscape_, c.landscape);
        for (const QString& shown : c.shown)
            EXPECT_TRUE(texts.contains(shown)) << shown.toStdString() << "\n in " << texts.toStdString();
        for (const QString& hidden : c.hidden)
            EXPECT_FALSE(texts.contains(hidden)) << hidden.toStdString();
    }
    // A message raised during one of the launches would have left a call here.
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(TrialReportsTest, BalanceTypesKeepOneSideAndDropZeros)
{
    const struct {
        const char* file;
        common::VReport::Entries parameters;
        // Debits are positive and credits negative, so the sign picks the side. Both comparisons
        // are strict, which is how an account at zero drops out either way.
        const char* selection;
        QStringList shown;
        // GLANL.rpt applies the formula below the account: under Debtors the sub-account closing
        // at -100.00 stays, although the account as a whole closes at 200.00.
        QStringList hidden;
    } cases[] = {
        {"GLTrial.rpt", trial(3, 0), "{TrialBalance.Amount}>0", {"Cash in hand", "Debtors"},
         {"Creditors", "Bank current"}},
        {"GLTrial.rpt", trial(3, 0), "{TrialBalance.Amount}<0", {"Creditors"}, {"Cash in hand", "Bank current"}},
        {"GLANL.rpt", analysis(0), "{sp_LedgerAnalysis;1.Cl}<0", {"Sara Khan", "Creditors"},
         {"Ali Raza", "Cash in hand"}},
        {"GLCONS.rpt", analysis(0), "{sp_MonthlyTrial;1.Closing}>0", {"Cash in hand", "Debtors"}, {"Creditors"}},
    };
    for (const auto& c : cases) {
        // GLTrial.rpt occurs twice among the cases, so the formula tells them apart.
        SCOPED_TRACE(c.selection);
        const QString texts = print(c.file, c.parameters, c.selection);
        for (const QString& shown : c.shown)
            EXPECT_TRUE(texts.contains(shown)) << shown.toStdString() << "\n in " << texts.toStdString();
        for (const QString& hidden : c.hidden)
            EXPECT_FALSE(texts.contains(hidden)) << hidden.toStdString();
    }
}

TEST_P(TrialReportsTest, OutOfBalanceDocumentsListsBookNumberDateUserAndDifference)
{
    // 100 - 60 - 30 leaves the 10.00 shown as difference. The balanced vouchers of the ledger must
    // not be listed, hence the count of 1.
    testsupport::insertTrialVoucher(connection(), 6, QDate(2026, 2, 3), false,
                                    {{"10-100-0001", 0, "100"}, {"20-100-0001", 0, "-60"}, {"20-100-0001", 0, "-30"}});
    const QString texts = print("GLTrout.rpt", {});
    EXPECT_TRUE(texts.contains("JV|6|03/02/2026|ayesha|10.00|Vouchers: 1")) << texts.toStdString();
}

KESTRIX_BOTH_BACKENDS(TrialReportsTest);

}  // namespace

/*
 * Turns the dialog's choices into a ReportLaunch: a report file, a title, named parameters and,
 * for debit or credit balances alone, a selection formula. trialBalanceLaunch switches on the kind
 * and builds the parameters from small helpers that each yield a fixed run of entries. Their order
 * must be kept, because the row sources behind the reports read their arguments by position.
 * Nothing here touches the database or the widgets.
 */
#include "gl/reports/trial_balance_launch.h"

#include "core/strict_whole_number.h"

#include <cstdint>

namespace gl {

namespace {

// Makes the QVariant hold a 16-bit integer and not an int. The values passed are levels from 1 to
// 11 and the flags 0 and 1, so the narrowing loses nothing.
QVariant trialWhole16(int value)
{
    return QVariant::fromValue<std::int16_t>(std::int16_t(value));
}

// The trial sources read "dd/mm/yyyy", with "/" whatever the locale.
QString trialDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

common::VReport::Entries trialDatesAndAccounts(const TrialBalanceChoices& c)
{
    return {{"@FromDate", trialDate(c.fromDate)},
            {"@ToDate", trialDate(c.toDate)},
            {"@FromAccountID", c.fromAccount},
            {"@ToAccountID", c.toAccount}};
}

// Called only for "Ledger Analysis", "Monthly Consolidated" and "Sub Trial", so text that is not a
// whole number stops those three and no other kind.
common::VReport::Entries trialSubLedgers(const TrialBalanceChoices& c)
{
    return {{"@FromSubAccID", QVariant::fromValue(core::strictWholeNumber(c.fromSubLedger))},
            {"@ToSubAccID", QVariant::fromValue(core::strictWholeNumber(c.toSubLedger))}};
}

// The six ranges of the files over sp_LedgerAnalysis and sp_MonthlyTrial.
common::VReport::Entries trialSixRanges(const TrialBalanceChoices& c)
{
    common::VReport::Entries entries = trialDatesAndAccounts(c);
    const common::VReport::Entries subs = trialSubLedgers(c);
    entries.insert(entries.end(), subs.begin(), subs.end());
    return entries;
}

// LEVEL, then ZB, then the dates and accounts: the files over TrialBalance.
common::VReport::Entries trialLevelFirst(int level, int zb, const TrialBalanceChoices& c)
{
    common::VReport::Entries entries{{"LEVEL", trialWhole16(level)}, {"ZB", trialWhole16(zb)}};
    const common::VReport::Entries rest = trialDatesAndAccounts(c);
    entries.insert(entries.end(), rest.begin(), rest.end());
    return entries;
}

// The field a debit or credit choice is tested on, named by row source and column. An empty result
// means that the balance type has no effect on the kind.
QString trialBalanceField(TrialKind kind)
{
    switch (kind) {
    case TrialKind::LedgerAnalysis:
        return QStringLiteral("{sp_LedgerAnalysis;1.Cl}");
    case TrialKind::MonthlyConsolidated:
        return QStringLiteral("{sp_MonthlyTrial;1.Closing}");
    case TrialKind::OutOfBalance:
    case TrialKind::SubTrial:
        return {};
    default:
        return QStringLiteral("{TrialBalance.Amount}");
    }
}

// The files of "Trial (Level 4)" and the kinds after it.
QString trialLaterKindFile(TrialKind kind, bool landscape)
{
    // Landscape changes the file only for Level4; each of the other kinds has a single file.
    switch (kind) {
    case TrialKind::Level4:
        return landscape ? QStringLiteral("GLTrial4A.rpt") : QStringLiteral("GLTrial4.rpt");
    case TrialKind::SeparateDrCr:
        return QStringLiteral("GLTrial2.rpt");
    case TrialKind::SalesTrial:
        return QStringLiteral("GLTrial20.rpt");
    default:
        return QStringLiteral("GLTrial21.rpt");
    }
}

}  // namespace

common::ReportLaunch trialBalanceLaunch(const TrialBalanceChoices& c)
{
    common::ReportLaunch launch;
    launch.reportTitle = QStringLiteral("Trial Balance");
    // The first kinds send 0 for a ticked zero box, the later ones 1.
    const int zbOfFirstKinds = c.includeZero ? 0 : 1;
    // With the box ticked, "Trial (Level 1)" sends ZB 0 while "Trial (Level 4)" sends ZB 1, so the
    // two constants must not be merged.
    const int zbOfLaterKinds = c.includeZero ? 1 : 0;
    // LEVEL is the list position plus one for the kinds over TrialBalance:
    // "Trial (Level 4)" is LEVEL 8.
    switch (c.kind) {
    case TrialKind::Level1:
    case TrialKind::Level2:
    case TrialKind::Level3:
        launch.reportSource = c.landscape ? "GLTrial1.rpt" : "GLTrial.rpt";
        launch.parameters = trialLevelFirst(int(c.kind) + 1, zbOfFirstKinds, c);
        break;
    case TrialKind::LedgerAnalysis:
        launch.reportSource = "GLANL.rpt";
        launch.reportTitle = "Ledger Analysis Report";
        launch.parameters = trialSixRanges(c);
        // ZB goes last here because the row source takes the six ranges from the first six places.
        launch.parameters.emplace_back("ZB", trialWhole16(zbOfFirstKinds));
        break;
    case TrialKind::MonthlyConsolidated:
        launch.reportSource = "GLCONS.rpt";
        launch.reportTitle = "Month Wise Consolidated Trial";
        launch.parameters = trialSixRanges(c);
        break;
    case TrialKind::OutOfBalance:
        launch.reportSource = "GLTrout.rpt";
        launch.reportTitle = "Out of Balance Documents";
        break;
    case TrialKind::SubTrial: {
        launch.reportSource = c.landscape ? "GLSubTrl1.rpt" : "GLSubTrl.rpt";
        launch.reportTitle = "Sub Trial Balance";
        const common::VReport::Entries subs = trialSubLedgers(c);
        // Written out entry by entry because this file wants accounts, sub ledgers and then dates,
        // while trialSixRanges puts the dates first. LEVEL is a fixed 3, not the list position
        // plus one, which would be 7.
        launch.parameters = {{"LEVEL", trialWhole16(3)},
                             {"@FromAccountID", c.fromAccount},
                             {"@ToAccountID", c.toAccount},
                             subs[0],
                             subs[1],
                             {"@FromDate", trialDate(c.fromDate)},
                             {"@ToDate", trialDate(c.toDate)},
                             {"ZB", trialWhole16(zbOfFirstKinds)}};
        break;
    }
    case TrialKind::Level4:
    case TrialKind::SeparateDrCr:
    case TrialKind::SalesTrial:
    case TrialKind::SalesTrialWithCustomers:
        launch.reportSource = trialLaterKindFile(c.kind, c.landscape);
        launch.parameters = trialLevelFirst(int(c.kind) + 1, zbOfLaterKinds, c);
        break;
    }
    const QString field = trialBalanceField(c.kind);
    // Any balance type but 1 and 2 leaves the selection untouched. Type 2 on "Ledger Analysis"
    // gives "{sp_LedgerAnalysis;1.Cl}<0", since credit balances are negative.
    if (!field.isEmpty() && (c.balanceType == 1 || c.balanceType == 2)) {
        launch.selection = common::ReportLaunch::Selection::Replace;
        launch.selectionFormula = field + (c.balanceType == 1 ? QStringLiteral(">0") : QStringLiteral("<0"));
    }
    return launch;
}

}  // namespace gl

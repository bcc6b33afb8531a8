// The trial balance family's row sources, as the report files name them:
// "TrialBalance", "sp_LedgerAnalysis;1" and "sp_MonthlyTrial;1", each
// taking its arguments in the order of its file's parameters.
#include "core/error.h"
#include "database/ledger_analysis.h"
#include "database/monthly_trial.h"
#include "database/trial_balance.h"
#include "report/engine/procedure_catalog.h"

namespace gl {

namespace {

using report::RowSet;
using report::Value;

// Turns a short argument list into an error that names the procedure, where plain indexing would
// read past the end. The number in the message is the index asked for plus one: with 3 arguments
// given, asking for index 3 reports that 4 are taken.
const Value& trialArgument(const std::vector<Value>& arguments, std::size_t index, const char* procedure)
{
    if (index >= arguments.size())
        throw core::Error(QStringLiteral("%1 takes %2 arguments").arg(QLatin1String(procedure)).arg(index + 1));
    return arguments[index];
}

// @FromDate, @ToDate, @FromAccountID, @ToAccountID from `first` on, then
// the two sub ledgers where `subLedgers`.
database::TrialRange trialArgumentRange(const std::vector<Value>& arguments, std::size_t first, bool subLedgers,
                                        const char* procedure)
{
    // Positions count from `first`: TrialBalance passes 2 because LEVEL and ZB come before its
    // dates, so at(0) is argument 2 there and argument 0 for the other two sources.
    const auto at = [&](std::size_t i) -> const Value& { return trialArgument(arguments, first + i, procedure); };
    database::TrialRange range{database::TrialRange::parseDate("@FromDate", at(0).toText()),
                               database::TrialRange::parseDate("@ToDate", at(1).toText()), at(2).toText(),
                               at(3).toText(), std::nullopt};
    // Without this the sub ledgers stay std::nullopt, as for TrialBalance, which has no such
    // parameters. A fraction in either bound is cut off.
    if (subLedgers)
        range.subLedgers = database::TrialRange::SubLedgers{at(4).toNumber().truncated(), at(5).toNumber().truncated()};
    return range;
}

RowSet trialBalanceRows(db::Connection& connection, const std::vector<Value>& arguments)
{
    // Places 0 and 1 match trialLevelFirst, which sends LEVEL and ZB ahead of the dates and
    // accounts; a change of order there has to be made here too.
    const int level = int(trialArgument(arguments, 0, "TrialBalance").toNumber().truncated());
    const int zb = int(trialArgument(arguments, 1, "TrialBalance").toNumber().truncated());
    // The rows carry no names, so each must list its values in the order of these columns. Amount
    // is the column that the debit or credit selection tests.
    RowSet set{{"Code", "Name", "SubAccID", "SubAccName", "Opening", "Debit", "Credit", "Amount"}, {}};
    for (const auto& r :
         database::TrialBalance(connection, level, zb, trialArgumentRange(arguments, 2, false, "TrialBalance")))
        set.rows.push_back({r.code, r.name, core::Decimal(r.subAccId), r.subAccName, r.opening, r.debit, r.credit,
                            r.amount});
    return set;
}

RowSet ledgerAnalysisRows(db::Connection& connection, const std::vector<Value>& arguments)
{
    // Only the six ranges are read; the ZB that the launch sends after them, at index 6, is not
    // used here. Cl must keep its name, since the selection formula refers to it.
    RowSet set{{"AccountID", "AccountName", "SubAccID", "SubAccName", "Opening", "Debit", "Credit", "Cl"}, {}};
    for (const auto& r :
         database::sp_LedgerAnalysis(connection, trialArgumentRange(arguments, 0, true, "sp_LedgerAnalysis")))
        set.rows.push_back({r.accountId, r.accountName, core::Decimal(r.subAccId), r.subAccName, r.opening, r.debit,
                            r.credit, r.cl});
    return set;
}

RowSet monthlyTrialRows(db::Connection& connection, const std::vector<Value>& arguments)
{
    // The rows have no sub-ledger columns, yet both sub-ledger bounds are still read and passed on
    // in the range.
    RowSet set{{"AccountID", "AccountName", "MonthEnd", "Debit", "Credit", "Closing"}, {}};
    for (const auto& r :
         database::sp_MonthlyTrial(connection, trialArgumentRange(arguments, 0, true, "sp_MonthlyTrial")))
        set.rows.push_back({r.accountId, r.accountName, r.monthEnd, r.debit, r.credit, r.closing});
    return set;
}

// Initialising this constant runs the lambda once during static initialisation, which registers
// the three sources without an explicit call. Its value is never read, hence maybe_unused. The
// names are added without the ";1" that the report files write after the procedures.
[[maybe_unused]] const bool kTrialSourcesAdded = [] {
    report::ProcedureCatalog::add(QStringLiteral("TrialBalance"), trialBalanceRows);
    report::ProcedureCatalog::add(QStringLiteral("sp_LedgerAnalysis"), ledgerAnalysisRows);
    report::ProcedureCatalog::add(QStringLiteral("sp_MonthlyTrial"), monthlyTrialRows);
    return true;
}();

}  // namespace

}  // namespace gl

// The accounts ageing as a report source: "GLAG.rpt" and "GLAG1.rpt" read
// the rows of sp_GLAging through the report engine's procedure catalogue.
#include "database/gl_aging.h"
#include "report/engine/procedure_catalog.h"

namespace gl {

namespace {

// The arguments in the files' order: as-of date, account bounds, sub-ledger
// bounds, description, the four period bounds, debtors (0) or creditors.
report::RowSet ageingRows(db::Connection& connection, const std::vector<report::Value>& arguments)
{
    const auto argument = [&](std::size_t i) { return i < arguments.size() ? arguments[i] : report::Value(); };
    database::AgingRequest request;
    request.asOfDate = argument(0).toDate();
    request.fromAccount = argument(1).toText();
    request.toAccount = argument(2).toText();
    request.fromSubAccount = argument(3).toNumber().truncated();
    request.toSubAccount = argument(4).toNumber().truncated();
    request.description = argument(5).toText();
    for (std::size_t i = 0; i < request.bounds.size(); ++i)
        request.bounds[i] = argument(6 + i).toNumber().truncated();
    request.creditors = argument(10).toNumber().truncated() == 1;

    report::RowSet set;
    set.columns = {"AccountID", "AccountName", "SubAccID", "SubAccName", "Balance",
                   "Period1",   "Period2",     "Period3",  "Period4",    "Beyond"};
    for (const database::AgingRow& row : database::sp_GLAging(connection, request)) {
        report::Row values{row.accountId, row.accountName, core::Decimal(row.subAccountId), row.subAccountName,
                           row.balance};
        for (const core::Decimal& amount : row.periods)
            values.emplace_back(amount);
        set.rows.push_back(std::move(values));
    }
    return set;
}

[[maybe_unused]] const bool kAgeingSourceRegistered = [] {
    report::ProcedureCatalog::add("sp_GLAging", ageingRows);
    return true;
}();

}  // namespace

}  // namespace gl

// The row source "sp_SalesAnalysis;1" of "PSSLANLS.rpt", its arguments in
// the order of the file's "@" parameters.
#include "core/error.h"
#include "database/sales_analysis.h"
#include "database/trial_range.h"
#include "report/engine/procedure_catalog.h"

namespace pos {

namespace {

using report::RowSet;
using report::Value;

constexpr std::size_t kSalesAnalysisArguments = 13;

// Turns the report's arguments into a range, runs the query on the given connection and copies the
// result. With no matching sales the set still carries its column names, with no rows.
RowSet salesAnalysisRows(db::Connection& connection, const std::vector<Value>& arguments)
{
    if (arguments.size() != kSalesAnalysisArguments)
        throw core::Error(QStringLiteral("sp_SalesAnalysis takes %1 arguments").arg(kSalesAnalysisArguments));
    // Numbers arrive as decimals and lose their fraction, so 12.7 becomes 12.
    const auto whole = [&](std::size_t i) { return std::int64_t(arguments[i].toNumber().truncated()); };
    // The fields are filled by position. Arguments 4 to 9 are all integers, so swapping two of
    // them would still compile and filter on the wrong range.
    const database::SalesAnalysisRange range{
        database::TrialRange::parseDate(QStringLiteral("@FROMDATE"), arguments[0].toText()),
        database::TrialRange::parseDate(QStringLiteral("@TODATE"), arguments[1].toText()),
        arguments[2].toText(),
        arguments[3].toText(),
        whole(4),
        whole(5),
        whole(6),
        whole(7),
        whole(8),
        whole(9),
        arguments[10].toText(),
        arguments[11].toText(),
        arguments[12].toText().trimmed()};
    // These ten names and the ten values pushed for each row must stay in the same order.
    RowSet set{{"ItemID", "Descp", "Seg1Name", "Seg2Name", "Seg3Name", "Unit", "Qty", "Amount", "Disc", "Tax"}, {}};
    for (const auto& r : database::sp_SalesAnalysis(connection, range))
        set.rows.push_back({r.itemId, r.descp, r.seg1Name, r.seg2Name, r.seg3Name, r.unit, r.qty, r.amount, r.disc,
                            r.tax});
    return set;
}

// The initialiser runs for its side effect, adding the procedure to the catalog during static
// initialisation.
[[maybe_unused]] const bool kSalesAnalysisAdded = [] {
    report::ProcedureCatalog::add(QStringLiteral("sp_SalesAnalysis"), salesAnalysisRows);
    return true;
}();

}  // namespace

}  // namespace pos

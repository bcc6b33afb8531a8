// The stock ageing as a report source: "ICSTKAG.rpt" reads the rows of
// sp_StockAging through the report engine's procedure catalogue.
#include "database/stock_aging.h"
#include "report/engine/procedure_catalog.h"

namespace inventory {

namespace {

// The arguments in the file's order: as-of date, item bounds, location
// bounds, description, the four period bounds.
report::RowSet stockAgeingRows(db::Connection& connection, const std::vector<report::Value>& arguments)
{
    const auto argument = [&](std::size_t i) { return i < arguments.size() ? arguments[i] : report::Value(); };
    database::StockAgingRequest request;
    request.asOfDate = argument(0).toDate();
    request.fromItem = argument(1).toText();
    request.toItem = argument(2).toText();
    request.fromLocation = argument(3).toNumber().truncated();
    request.toLocation = argument(4).toNumber().truncated();
    request.description = argument(5).toText();
    for (std::size_t i = 0; i < request.bounds.size(); ++i)
        request.bounds[i] = argument(6 + i).toNumber().truncated();

    report::RowSet set;
    set.columns = {"ItemID",  "Descp",   "LocID",   "LocName", "Stock",
                   "Period1", "Period2", "Period3", "Period4", "Beyond"};
    for (const database::StockAgingRow& row : database::sp_StockAging(connection, request)) {
        report::Row values{row.itemId, row.description, core::Decimal(row.locationId), row.locationName, row.stock};
        for (const core::Decimal& units : row.periods)
            values.emplace_back(units);
        set.rows.push_back(std::move(values));
    }
    return set;
}

[[maybe_unused]] const bool kStockAgeingSourceRegistered = [] {
    report::ProcedureCatalog::add("sp_StockAging", stockAgeingRows);
    return true;
}();

}  // namespace

}  // namespace inventory

// The inventory reports over a stock ledger of KESTRIX_BENCH_STOCK_ROWS rows
// (default 1,000,000: 20,000 items at 50 locations over three years, in
// receipts and consumptions of 20 lines): the rows the engine fetches for
// "ICCONS.rpt" over every item beside the bare GROUP BY over the view of
// the same sums; for the item ledger ("icledgq.rpt") of one item beside its
// bare indexed SELECT; and sp_StockAging over every item beside the bare
// ordered scan of the rows it reads. The engine's rows are read as the
// report's row source reads them, the bare ones by the raw read
// (bench::bareRead).
#include "bare_read.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"
#include "row_source_read.h"

#include "database/schema_runner.h"
#include "database/stock_aging.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>

#include <map>
#include <memory>

namespace {

constexpr int kStockItems = 20000;
constexpr int kStockLocations = 50;
constexpr int kStockLinesPerDocument = 20;
const QDate kStockFirstDay(2024, 1, 1);
constexpr int kStockDays = 1096;
const QString kOneItem = QStringLiteral("10-00-00-0777");

QString stockItemCode(int n)
{
    return QStringLiteral("10-%1-%2-%3")
        .arg(n / 10000, 2, 10, QChar('0'))
        .arg(n / 1000 % 10, 2, 10, QChar('0'))
        .arg(n % 1000, 4, 10, QChar('0'));
}

class StockLedger {
public:
    static StockLedger& of(db::Backend backend, int rows)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<StockLedger>> ledgers;
        if (ledgers.empty())
            bench::atEnd([] { ledgers.clear(); });
        auto& ledger = ledgers[{backend, rows}];
        if (!ledger)
            ledger.reset(new StockLedger(backend, rows));
        return *ledger;
    }
    db::Connection& connection() { return connection_; }

private:
    // Seven documents in ten are receipts, the others consumptions.
    StockLedger(db::Backend backend, int rows)
        : database_(backend, QStringLiteral("icreports")), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        db::Transaction transaction(connection_);
        {
            bench::BatchInsert items(connection_, "ICITEM", {"ItemID", "Descp", "seg1id", "seg2id"});
            for (int n = 0; n < kStockItems; ++n)
                items.add({stockItemCode(n), QStringLiteral("Item %1").arg(n), "10", stockItemCode(n).left(5)});
            bench::BatchInsert locations(connection_, "ICLOC", {"LocID", "LocName"});
            for (int l = 1; l <= kStockLocations; ++l)
                locations.add({l, QStringLiteral("Location %1").arg(l)});
            bench::BatchInsert receipts(connection_, "ICRECH", {"LocID", "DocNo", "DocDate", "AuditUser", "Posted"});
            bench::BatchInsert receiptLines(connection_, "ICRECD",
                                            {"DocDate", "DocNo", "LocID", "ItemID", "Conver", "Qty", "Rate", "Amount"});
            bench::BatchInsert consumptions(connection_, "ICCNSH", {"DocNo", "LocID", "DocDate", "AuditUser", "Posted"});
            bench::BatchInsert consumptionLines(connection_, "ICCNSD",
                                                {"DocDate", "DocNo", "ItemID", "Conver", "Qty", "Cost", "Amount"});
            const int documents = rows / kStockLinesPerDocument;
            for (int d = 0; d < documents; ++d) {
                const QDate date = kStockFirstDay.addDays(std::int64_t(d) * kStockDays / documents);
                const int location = 1 + d % kStockLocations;
                const bool receipt = d % 10 < 7;
                if (receipt)
                    receipts.add({location, d + 1, date, "bench", 1});
                else
                    consumptions.add({d + 1, location, date, "bench", 1});
                for (int k = 0; k < kStockLinesPerDocument; ++k) {
                    const QString item = stockItemCode(int((std::int64_t(d) * kStockLinesPerDocument + k) * 7919 % kStockItems));
                    const core::Decimal qty(1 + (d + k) % 9);
                    const core::Decimal rate(10 + k);
                    if (receipt)
                        receiptLines.add({date, d + 1, location, item, core::Decimal(1), qty, rate, qty * rate});
                    else
                        consumptionLines.add({date, d + 1, item, core::Decimal(1), qty, rate, qty * rate});
                }
            }
        }
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
};

// The statement and values the engine runs for a report file as the
// dialog prints it.
std::pair<QString, std::vector<db::Value>> stockReportStatement(db::Connection& connection, const QString& file,
                                                               const QString& fromItem, const QString& toItem,
                                                               const QStringList& falseFlags)
{
    report::ReportDocument document(
        report::readReportFile(QCoreApplication::applicationDirPath() + "/reports/" + file));
    document.setParameter("FROMDATE", QDate(2026, 1, 1));
    document.setParameter("TODATE", QDate(2026, 12, 31));
    document.setParameter("FROMITEM", fromItem);
    document.setParameter("TOITEM", toItem);
    document.setParameter("FROMLOC", 0);
    document.setParameter("TOLOC", 99999);
    document.setParameter("DESCP", QString());
    for (const QString& flag : falseFlags)
        document.setParameter(flag, false);
    document.run(connection);
    return {document.statement(), document.statementValues()};
}

// Reads the statement at every run, by the report's own row source or by
// the raw read; the cells read become the counter "cells".
void readRows(benchmark::State& state, db::Connection& connection, const QString& sql,
              const std::vector<db::Value>& values, bool bare)
{
    const int columns = bare ? 0 : bench::resultColumns(connection, sql, values);
    std::int64_t cells = 0;
    for (auto _ : state) {
        cells = bare ? bench::bareRead(connection, sql, values)
                     : bench::readAsTheRowSourceReads(connection, sql, values, columns);
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = double(cells);
}

void consolidatedEngineRows(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = StockLedger::of(backend, rows).connection();
    const auto [sql, values] = stockReportStatement(connection, "ICCONS.rpt", "__-__-__-____", "99-99-99-9999", {"NOZERO", "NOGRP"});
    readRows(state, connection, sql, values, false);
}

// In the report's order: its segments are the code's leading parts, so
// the item and the location order the rows as the segments, item and
// location do. With the names the report prints beside the sums: the item's
// and its two segments'. PostgreSQL sorts the lowered code as text faster
// than the CITEXT one; SQLite has the groups in the code's order already.
void consolidatedBareGroupBy(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = StockLedger::of(backend, rows).connection();
    const QDate first(2026, 1, 1);
    const QString itemOrder = backend == db::Backend::PostgreSQL ? "LOWER(g.ItemID)" : "g.ItemID";
    readRows(state, connection,
             "SELECT g.*, i.Descp, i.seg1id, s1.Seg1Name, i.seg2id, s2.Seg2Name FROM (SELECT ItemID, LocID,"
             " SUM(CASE WHEN DocDate < ? THEN Qty * Conver ELSE 0 END),"
             " SUM(CASE WHEN DocDate < ? THEN Amount ELSE 0 END),"
             " SUM(CASE WHEN DocDate >= ? AND Qty > 0 THEN Qty * Conver ELSE 0 END),"
             " SUM(CASE WHEN DocDate >= ? AND Qty > 0 THEN Amount ELSE 0 END),"
             " SUM(CASE WHEN DocDate >= ? AND Qty < 0 THEN -Qty * Conver ELSE 0 END),"
             " SUM(CASE WHEN DocDate >= ? AND Qty < 0 THEN -Amount ELSE 0 END), SUM(Qty * Conver), SUM(Amount)"
             " FROM ICLEDG WHERE DocDate <= ? GROUP BY ItemID, LocID) g JOIN ICITEM i ON i.ItemID = g.ItemID"
             " LEFT JOIN ICSEG1 s1 ON s1.Seg1ID = i.seg1id LEFT JOIN ICSEG2 s2 ON s2.Seg2ID = i.seg2id"
             " ORDER BY " + itemOrder + ", g.LocID",
             {first, first, first, first, first, first, QDate(2026, 12, 31)}, true);
}

void itemLedgerEngineRows(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = StockLedger::of(backend, rows).connection();
    const auto [sql, values] = stockReportStatement(connection, "icledgq.rpt", kOneItem, kOneItem, {"SRNO"});
    readRows(state, connection, sql, values, false);
}

// Unordered as the engine fetches them: the report sorts the rows itself,
// as its groups include a formula. With the item's and the locations' names
// the report prints (joined here: as fast as reading them apart).
void itemLedgerBareSelect(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = StockLedger::of(backend, rows).connection();
    readRows(state, connection,
             "SELECT l.ItemID, i.Descp, l.LocID, c.LocName, l.DocDate, l.DocType, l.DocDesc, l.DocNo, l.pkid, l.SrNo,"
             " l.Qty * l.Conver FROM ICLEDG l JOIN ICITEM i ON i.ItemID = l.ItemID LEFT JOIN ICLOC c ON c.LocID = l.LocID"
             " WHERE l.ItemID = ? AND l.LocID >= ? AND l.LocID <= ? AND l.DocDate <= ?",
             {kOneItem, 0, 99999, QDate(2026, 12, 31)}, true);
}

database::StockAgingRequest everyItem()
{
    database::StockAgingRequest request;
    request.asOfDate = QDate(2026, 12, 31);
    request.fromItem = "00-00-00-0000";
    request.toItem = "99-99-99-9999";
    request.fromLocation = 0;
    request.toLocation = 99999;
    request.bounds = {30, 60, 90, 120};
    return request;
}

void stockAging(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = StockLedger::of(backend, rows).connection();
    std::size_t itemLocations = 0;
    for (auto _ : state)
        itemLocations = database::sp_StockAging(connection, everyItem()).size();
    state.counters["item-locations"] = double(itemLocations);
}

void stockAgingBareScan(benchmark::State& state, db::Backend backend, int rows)
{
    db::Connection& connection = StockLedger::of(backend, rows).connection();
    const database::StockAgingRequest request = everyItem();
    readRows(state, connection,
             "SELECT ItemID, LocID, DocDate, Qty * Conver FROM ICLEDG WHERE DocDate <= ? AND ItemID BETWEEN ? AND ?"
             " AND LocID BETWEEN ? AND ? ORDER BY ItemID, LocID, DocDate DESC",
             {request.asOfDate, request.fromItem, request.toItem, 0, 99999}, true);
}

[[maybe_unused]] const bool kInventoryReportsRegistered = [] {
    for (const int rows : bench::sizesFromEnvironment("KESTRIX_BENCH_STOCK_ROWS", {1000000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(rows);
            const std::string of = std::string(" (") + bench::backendName(backend) + ", " + std::to_string(rows) + " rows)";
            const auto add = [&](const char* name, auto function) {
                benchmark::RegisterBenchmark((name + at).c_str(), function, backend, rows)->Unit(benchmark::kMillisecond);
            };
            add("IcConsolidatedEngineRows", consolidatedEngineRows);
            add("IcConsolidatedBareGroupBy", consolidatedBareGroupBy);
            add("IcItemLedgerEngineRows", itemLedgerEngineRows);
            add("IcItemLedgerBareSelect", itemLedgerBareSelect);
            add("IcStockAging", stockAging);
            add("IcStockAgingBareScan", stockAgingBareScan);
            bench::addComparison({"ICCONS.rpt rows, every item / bare GROUP BY" + of, "IcConsolidatedEngineRows" + at,
                                  "IcConsolidatedBareGroupBy" + at, 1.5});
            bench::addComparison({"icledgq.rpt rows of one item / bare indexed SELECT" + of,
                                  "IcItemLedgerEngineRows" + at, "IcItemLedgerBareSelect" + at, 1.5});
            bench::addComparison({"sp_StockAging, every item / bare ordered scan" + of, "IcStockAging" + at,
                                  "IcStockAgingBareScan" + at, 2.0});
        }
    }
    return true;
}();

}  // namespace

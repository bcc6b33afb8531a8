// The purchase register ("ICRec.rpt") over one month holding
// KESTRIX_BENCH_REGISTER_LINES receipt lines (default 500,000: documents of
// 20 lines from 100 vendors at 20 locations, 5,000 items): the statement the
// engine sends for the dialog's print, the tax-class range appended, beside
// the bare SELECT of the same lines. The engine's rows are read by the
// report's own row source, a new statement each print.
#include "bare_statement.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"
#include "row_source_read.h"

#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"

#include <QCoreApplication>
#include <QDate>

#include <map>
#include <memory>

namespace {

constexpr int kRegisterItems = 5000;
constexpr int kRegisterVendors = 100;
constexpr int kRegisterLocations = 20;
constexpr int kRegisterDocumentLines = 20;
const QDate kMonthStart(2026, 3, 1);

// Splits the index into a two-digit and a four-digit group, padded with zeros: 4321 becomes
// 20-00-04-0321. Item rows and receipt lines both take their codes from here, so the two always
// join.
QString registerItemCode(int n)
{
    return QStringLiteral("20-00-%1-%2").arg(n / 1000, 2, 10, QChar('0')).arg(n % 1000, 4, 10, QChar('0'));
}

// One filled database per backend and line count, shared by both benchmarks so that they read the
// same rows.
class ReceiptMonth {
public:
    static ReceiptMonth& of(db::Backend backend, int lines)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<ReceiptMonth>> months;
        // The first call finds the map empty and hands the clean-up to atEnd, so the databases go
        // there and not at static destruction.
        if (months.empty())
            bench::atEnd([] { months.clear(); });
        auto& month = months[{backend, lines}];
        if (!month)
            month.reset(new ReceiptMonth(backend, lines));
        return *month;
    }
    db::Connection& connection() { return connection_; }

private:
    ReceiptMonth(db::Backend backend, int lines)
        : database_(backend, QStringLiteral("register")), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        // The inner block ends every batch insert before the commit. None is flushed by hand here,
        // so whatever they do at their end must still fall inside the transaction.
        db::Transaction transaction(connection_);
        {
            bench::BatchInsert items(connection_, "ICITEM", {"ItemID", "Descp", "Stax"});
            for (int n = 0; n < kRegisterItems; ++n)
                items.add({registerItemCode(n), QStringLiteral("Item %1").arg(n), "A"});
            bench::BatchInsert vendors(connection_, "GLAMFSL", {"AccountID", "SubAccID", "SubAccName"});
            for (int v = 1; v <= kRegisterVendors; ++v)
                vendors.add({"02-001-0001", v, QStringLiteral("Vendor %1").arg(v)});
            bench::BatchInsert accounts(connection_, "GLAMF", {"AccountID", "AccountName"});
            accounts.add({"02-001-0001", "Creditors"});
            bench::BatchInsert locations(connection_, "ICLOC", {"LocID", "LocName"});
            for (int l = 1; l <= kRegisterLocations; ++l)
                locations.add({l, QStringLiteral("Location %1").arg(l)});
            bench::BatchInsert headers(connection_, "ICRECH", {"LocID", "DocNo", "DocDate", "AccountID", "SubAccID"});
            bench::BatchInsert details(connection_, "ICRECD",
                                       {"DocDate", "DocNo", "LocID", "ItemID", "Conver", "Qty", "Rate", "Amount"});
            // Whole documents only: 500,000 lines give 25,000, and a remainder below 20 is
            // dropped. With zero documents the loop does not run, so the division by `documents`
            // inside it is not reached.
            const int documents = lines / kRegisterDocumentLines;
            for (int d = 0; d < documents; ++d) {
                // Spreads the documents over day offsets 0 to 30 in number order: for index 24,999
                // of 25,000 it is 774,969 / 25,000 = 30, the 31st of March. No line falls outside
                // the month that both statements ask for.
                const QDate date = kMonthStart.addDays(std::int64_t(d) * 31 / documents);
                const int location = 1 + d % kRegisterLocations;
                headers.add({location, d + 1, date, "02-001-0001", 1 + d % kRegisterVendors});
                for (int k = 0; k < kRegisterDocumentLines; ++k) {
                    // 7919 shares no factor with 5,000, so any 5,000 consecutive lines touch each
                    // item once, in scattered order: 0, 2919, 838. The product needs 64 bits, as
                    // 499,999 * 7919 is about 3.96 billion.
                    const int n = int((std::int64_t(d) * kRegisterDocumentLines + k) * 7919 % kRegisterItems);
                    // Quantities cycle through 1 to 9 and rates run from 10 to 29 along the
                    // document: d = 0, k = 3 gives 4 at 13, amount 52.
                    const core::Decimal qty(1 + (d + k) % 9);
                    const core::Decimal rate(10 + k);
                    details.add({date, d + 1, location, registerItemCode(n), core::Decimal(1), qty, rate, qty * rate});
                }
            }
        }
        transaction.commit();
        // Gives PostgreSQL's planner statistics on the freshly loaded tables before anything is
        // timed.
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
    }

    // Declared before the connection, which takes its string from it and, by reverse destruction,
    // goes first.
    bench::BenchDatabase database_;
    db::Connection connection_;
};

// What the engine runs for the register as the dialog prints March.
std::pair<QString, std::vector<db::Value>> registerStatement(db::Connection& connection)
{
    report::ReportDocument document(
        report::readReportFile(QCoreApplication::applicationDirPath() + "/reports/ICRec.rpt"));
    document.setParameter("FROMDATE", "03/01/2026");
    document.setParameter("TODATE", "03/31/2026");
    document.setParameter("FROMACCID", "__-___-____");
    document.setParameter("TOACCID", "99-999-9999");
    document.setParameter("FROMSUBACCID", 0);
    document.setParameter("TOSUBACCID", 999999);
    document.setParameter("FROMDOC", 0);
    document.setParameter("TODOC", 999999);
    document.setParameter("FROMLOC", 0);
    document.setParameter("TOLOC", 99999);
    document.setParameter("FROMITEM", "__-__-__-____");
    document.setParameter("TOITEM", "99-99-99-9999");
    // The text is joined with "and", so the file's own formula must not be empty. Every item
    // loaded has class A, so the range drops no line, and the bare SELECT carries the same test.
    document.setSelectionFormula(document.definition().selectionFormula + " and {ICITEMV.Stax} in 'A' to 'Z'");
    // The statement and its values are read after the run and returned by value, since the
    // document ends with this function.
    document.run(connection);
    return {document.statement(), document.statementValues()};
}

// Filling the database, running the report and counting the columns come before the loop, so only
// the reads are timed. The counter keeps the cells of the last iteration.
void registerEngineRows(benchmark::State& state, db::Backend backend, int lines)
{
    db::Connection& connection = ReceiptMonth::of(backend, lines).connection();
    const auto [sql, values] = registerStatement(connection);
    const int columns = bench::resultColumns(connection, sql, values);
    std::int64_t cells = 0;
    for (auto _ : state) {
        cells = bench::readAsTheRowSourceReads(connection, sql, values, columns);
        benchmark::DoNotOptimize(cells);
    }
    state.counters["cells"] = double(cells);
}

// The same lines, columns and order, written by hand: the ranges of the
// print cover everything, so the fastest form leaves them out. Kept on the
// connection's own handle, every cell read.
void registerBareSelect(benchmark::State& state, db::Backend backend, int lines)
{
    db::Connection& connection = ReceiptMonth::of(backend, lines).connection();
    bench::BareStatement select(
        connection,
        "SELECT h.LocID, l.LocName, h.DocNo, h.DocDate, h.AccountID, s.SubAccName, a.AccountName, d.DetID,"
        " d.ItemID, i.Descp, d.Qty, d.Conver, d.Rate, d.Amount"
        " FROM ICRECH h JOIN ICRECD d ON d.LocID = h.LocID AND d.DocNo = h.DocNo"
        " JOIN ICITEM i ON i.ItemID = d.ItemID"
        " LEFT JOIN GLAMF a ON a.AccountID = h.AccountID"
        " LEFT JOIN GLAMFSL s ON s.AccountID = h.AccountID AND s.SubAccID = h.SubAccID"
        " LEFT JOIN ICLOC l ON l.LocID = h.LocID"
        " WHERE h.DocDate BETWEEN ? AND ? AND h.AccountID <> '__-___-____' AND i.Stax BETWEEN 'A' AND 'Z'"
        " ORDER BY h.LocID, h.DocNo, d.DetID");
    const std::vector<db::Value> values{kMonthStart, QDate(2026, 3, 31)};
    for (auto _ : state)
        select.run(values);
}

// Initialising the constant does the registering, before main starts; its value is not read.
[[maybe_unused]] const bool kPurchaseRegisterRegistered = [] {
    for (const int lines : bench::sizesFromEnvironment("KESTRIX_BENCH_REGISTER_LINES", {500000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(lines);
            benchmark::RegisterBenchmark(("IcRegisterEngineRows" + at).c_str(), registerEngineRows, backend, lines)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("IcRegisterBareSelect" + at).c_str(), registerBareSelect, backend, lines)
                ->Unit(benchmark::kMillisecond);
            // These names repeat the ones registered above, so a rename has to be made in both
            // places.
            bench::addComparison({std::string("ICRec.rpt rows of one month / bare SELECT (") + bench::backendName(backend)
                                      + ", " + std::to_string(lines) + " lines)",
                                  "IcRegisterEngineRows" + at, "IcRegisterBareSelect" + at, 1.5});
        }
    }
    return true;
}();

}  // namespace

// A ledger grouped by account, rendered to PDF, against the bare query that
// feeds it; its layout; and the first page of its preview. Sizes from
// KESTRIX_BENCH_LEDGER_LINES (default 100000; e.g. 10000,100000,1000000), on
// SQLite and, with the test server configured, on PostgreSQL.
#include "bare_read.h"
#include "bench_database.h"
#include "comparison.h"
#include "read_every_cell.h"

#include "core/decimal.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "report/engine/report_document.h"
#include "report/model/report_reader.h"
#include "report/render/page_painter.h"
#include "report/render/pdf_export.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <ctime>
#include <map>

namespace {

// Measures what the report engine adds to reading its rows, stage by stage: the bare read, the
// streamed read, layout, PDF and first preview page. LedgerTable seeds one ledger per back end and
// size, which these benchmarks share and only read. The two reads borrow their SQL and bound
// values from a sample document, so they run the report's own statement; the other three call
// ledgerDocument inside the timed loop, so parsing the definition and running its query count in
// their times.
constexpr int kAccounts = 250;

// The alias GLTRV stands for the Ledger table throughout. Positive amounts print as debits and
// negative ones, with the sign turned, as credits; both totals restart with each account. The two
// sorts inside the group are the order LedgerAccountDateLine indexes. The footer prints the total
// page count, which cannot be known until the last page is laid out. Operators such as < and & are
// escaped because the formulas sit inside XML.
const char* kLedgerReport = R"(<report title="General Ledger">
  <page size="A4" left="0.5in" right="0.5in" top="0.5in" bottom="0.5in"/>
  <source><table name="Ledger" alias="GLTRV"/></source>
  <parameter name="CMP"/>
  <parameter name="FROMDATE" type="date"/>
  <parameter name="TODATE" type="date"/>
  <formula name="Debit">if {GLTRV.Amount} > 0 then {GLTRV.Amount} else 0</formula>
  <formula name="Credit">if {GLTRV.Amount} &lt; 0 then -{GLTRV.Amount} else 0</formula>
  <selection>{GLTRV.DocDate} in {?FROMDATE} to {?TODATE} and {GLTRV.Posted} = true</selection>
  <group by="{GLTRV.AccountID}">
    <header height="300"><field x="0" y="0" width="4000" height="250" bold="true">{GLTRV.AccountID}</field></header>
    <footer height="350">
      <text x="2500" y="50" width="1500" height="250" bold="true">Account total</text>
      <field x="4600" y="50" width="1200" height="250" align="right" format="#,##0.00">{#AccountDebit}</field>
      <field x="5900" y="50" width="1200" height="250" align="right" format="#,##0.00">{#AccountCredit}</field>
    </footer>
  </group>
  <sort by="{GLTRV.DocDate}"/>
  <sort by="{GLTRV.DetailID}"/>
  <total name="AccountDebit" of="{@Debit}" reset="group1"/>
  <total name="AccountCredit" of="{@Credit}" reset="group1"/>
  <pageHeader height="500">
    <field x="0" y="0" width="7268" height="300" align="center" size="12" bold="true">{?CMP}</field>
    <line x1="0" y1="450" x2="7268" y2="450"/>
  </pageHeader>
  <detail height="220">
    <field x="0" y="0" width="1000" height="220" format="dd-MMM-yyyy">{GLTRV.DocDate}</field>
    <field x="1050" y="0" width="500" height="220">{GLTRV.BookID}</field>
    <field x="1600" y="0" width="600" height="220" align="right">{GLTRV.DocNo}</field>
    <field x="2300" y="0" width="2200" height="220">{GLTRV.Narration}</field>
    <field x="4600" y="0" width="1200" height="220" align="right" format="#,##0.00" blankWhenZero="true">{@Debit}</field>
    <field x="5900" y="0" width="1200" height="220" align="right" format="#,##0.00" blankWhenZero="true">{@Credit}</field>
  </detail>
  <pageFooter height="250">
    <field x="4268" y="0" width="3000" height="250" size="8" align="right">'Page ' &amp; ToText(PageNumber, 0) &amp; ' of ' &amp; ToText(TotalPageCount, 0)</field>
  </pageFooter>
</report>)";

// The ledger table of one size on one back end, built at its first use,
// with the index its report's order needs: account, date, line.
class LedgerTable {
public:
    static LedgerTable& of(db::Backend backend, int lines)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<LedgerTable>> tables;
        if (tables.empty())
            bench::atEnd([] { tables.clear(); });
        auto& table = tables[{backend, lines}];
        if (!table)
            table.reset(new LedgerTable(backend, lines));
        return *table;
    }
    db::Connection& connection() { return connection_; }
    // One path per table, so each PDF run writes to the same file; the temporary folder removes it
    // when the table is destroyed.
    QString pdf() const { return folder_.filePath("ledger.pdf"); }

private:
    LedgerTable(db::Backend backend, int lines)
        : database_(backend, QStringLiteral("ledger%1").arg(lines)), connection_(database_.connectionString())
    {
        connection_.open();
        // The type name comes from the dialect because it differs by back end; the single arg call
        // below fills all three %1 marks.
        const QString text = connection_.dialect().caseInsensitiveText();
        db::execute(connection_, QStringLiteral("CREATE TABLE Ledger (DetailID INTEGER PRIMARY KEY, AccountID %1,"
                                                " BookID %1, DocNo INTEGER, DocDate DATE, Narration %1,"
                                                " Amount NUMERIC(19,4), Posted INTEGER)")
                                     .arg(text));
        constexpr int kBatch = 500;
        QString values = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?)");
        db::Transaction transaction(connection_);
        db::Query insert(connection_, QStringLiteral("INSERT INTO Ledger VALUES ") + (values + u',').repeated(kBatch - 1) + values);
        const QDate start(2026, 1, 1);
        std::vector<db::Value> batch;
        for (int i = 1; i <= lines; ++i) {
            const int account = (i * 7919) % kAccounts;
            for (db::Value v : {db::Value(i),
                                db::Value(QString("%1-%2-%3").arg(account / 100 + 1, 2, 10, QChar('0')).arg(account % 100, 3, 10, QChar('0')).arg(account, 4, 10, QChar('0'))),
                                db::Value(i % 3 ? "JV" : "CP"), db::Value(i / 3), db::Value(start.addDays(i % 360)),
                                db::Value(QString("Ledger line %1").arg(i)),
                                db::Value(core::Decimal::fromUnits((i % 2 ? 1 : -1) * (100000 + (i % 977) * 125))), db::Value(1)})
                batch.push_back(v);
            if (i % kBatch == 0) {
                insert.exec(batch);
                batch.clear();
            }
        }
        // Inserts what the last full batch left over. For 1200 lines, 200 rows remain as 1600
        // values: 1600 / 8 - 1 = 199 rows with a comma and one without. An exact multiple of 500
        // leaves nothing and must skip this, as there would be no row to insert.
        if (!batch.empty()) {
            db::Query rest(connection_, QStringLiteral("INSERT INTO Ledger VALUES ") + (values + u',').repeated(int(batch.size() / 8) - 1) + values);
            rest.exec(batch);
        }
        // Made after the load, so it is built once instead of being updated by each insert.
        db::execute(connection_, QStringLiteral("CREATE INDEX LedgerAccountDateLine ON Ledger (AccountID, DocDate, DetailID)"));
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, QStringLiteral("ANALYZE Ledger"));
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
    QTemporaryDir folder_;
};

std::unique_ptr<report::ReportDocument> ledgerDocument(LedgerTable& table)
{
    auto document = std::make_unique<report::ReportDocument>(
        report::readReportText(QString::fromUtf8(kLedgerReport), "Ledger.rpt"));
    // Parameters must be set before run, which uses them for the selection. The dates are month
    // first and span all of 2026, so no seeded line is filtered out.
    document->setParameter("CMP", "Kestrix Traders");
    document->setParameter("FROMDATE", "01/01/2026");
    document->setParameter("TODATE", "12/31/2026");
    document->run(table.connection());
    return document;
}

// The report's statement, every row read: by the fastest bare read of each
// back end, or through db::Query streamed in a read-only transaction as the
// report's row source reads it.
void readLedger(benchmark::State& state, db::Backend backend, int lines, bool bare)
{
    LedgerTable& table = LedgerTable::of(backend, lines);
    // Run only to obtain the statement and its values. It is destroyed before the loop, so nothing
    // it may hold on the shared connection overlaps the timed reads.
    auto sample = ledgerDocument(table);
    const QString sql = sample->statement();
    const std::vector<db::Value> values = sample->statementValues();
    sample.reset();
    for (auto _ : state)
        benchmark::DoNotOptimize(bare ? bench::bareRead(table.connection(), sql, values)
                                      : bench::readAsTheReportReads(table.connection(), sql, values));
}

// Converts seconds and nanoseconds to milliseconds: 2 s and 500000000 ns give 2500. Only the
// difference between two readings of the same clock is of use.
double cpuMilliseconds(clockid_t clock)
{
    timespec spent{};
    clock_gettime(clock, &spent);
    return double(spent.tv_sec) * 1e3 + double(spent.tv_nsec) / 1e6;
}

void ledgerBareRead(benchmark::State& state, db::Backend backend, int lines)
{
    readLedger(state, backend, lines, true);
}

void ledgerStreamedRead(benchmark::State& state, db::Backend backend, int lines)
{
    readLedger(state, backend, lines, false);
}

// Beside the calling thread's CPU time, the CPU time of the writer's
// workers (the process's less the calling thread's), per run.
void ledgerPdf(benchmark::State& state, db::Backend backend, int lines)
{
    LedgerTable& table = LedgerTable::of(backend, lines);
    int pages = 0;
    double workers = 0;
    for (auto _ : state) {
        // Both clocks are read before and after the work. If the process used 900 ms and this
        // thread 600 ms, the other threads used 300 ms, which is added to the sum.
        const double process = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
        const double thread = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        auto document = ledgerDocument(table);
        report::exportPdf(*document, table.pdf());
        // Read after the export has gone through the document; the counter shows the last run's
        // figure, not a sum.
        pages = document->pagesLaidOut();
        workers += (cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - process)
            - (cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - thread);
    }
    state.counters["pages"] = pages;
    // kAvgIterations divides the sum gathered over the loop by the number of iterations.
    state.counters["workers_ms"] = benchmark::Counter(workers, benchmark::Counter::kAvgIterations);
}

// The engine's own share: every page laid out and kept, as the preview
// keeps them, nothing painted.
void ledgerLayout(benchmark::State& state, db::Backend backend, int lines)
{
    LedgerTable& table = LedgerTable::of(backend, lines);
    for (auto _ : state) {
        auto document = ledgerDocument(table);
        // Asking for the count forces the layout through to the last page, which is the work being
        // timed.
        benchmark::DoNotOptimize(document->pageCount());
    }
}

// Opening the preview: run the report and paint its first page on screen,
// as the viewer does before the rest is laid out.
void ledgerFirstPage(benchmark::State& state, db::Backend backend, int lines)
{
    LedgerTable& table = LedgerTable::of(backend, lines);
    for (auto _ : state) {
        auto document = ledgerDocument(table);
        // A4 at 100 dots per inch. With the 0.1 scale below, the image spans 8270 by 11690 units,
        // thousandths of an inch, the unit the report's field positions are in.
        QImage image(827, 1169, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so the paper must be painted white first.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        // Only page 0 is asked for, never pageCount, which would lay out the whole ledger and lose
        // the point of this measurement.
        report::paintPage(painter, *document, *document->page(0), document->isComplete());
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A fixed 50 ms, so the first page's time prints as a ratio to its goal.
void firstPageBudget(benchmark::State& state)
{
    // The time is given in seconds and counts only because the benchmark is registered with
    // UseManualTime.
    for (auto _ : state)
        state.SetIterationTime(0.05);
}

const bool kReportLedgerRegistered = [] {
    benchmark::RegisterBenchmark("FirstPageBudget", firstPageBudget)->UseManualTime()->Iterations(1);
    for (const int lines : bench::sizesFromEnvironment("KESTRIX_BENCH_LEDGER_LINES", {100000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(lines);
            const std::string of = std::string(" (") + bench::backendName(backend) + ", " + std::to_string(lines) + " lines)";
            const auto add = [&](const char* name, auto function) {
                benchmark::RegisterBenchmark((name + at).c_str(), function, backend, lines)->Unit(benchmark::kMillisecond);
            };
            add("LedgerBareRead", ledgerBareRead);
            add("LedgerStreamedRead", ledgerStreamedRead);
            add("LedgerReportPdf", ledgerPdf);
            add("LedgerLayout", ledgerLayout);
            add("LedgerFirstPage", ledgerFirstPage);
            bench::addComparison({"ledger rows through db::Query / bare read" + of, "LedgerStreamedRead" + at, "LedgerBareRead" + at, 1.5});
            // The PDF run includes the query itself, so a ratio of 2.0 means that layout and
            // writing took as long again as the bare read. The layout ratio below reads the same
            // way.
            bench::addComparison({"ledger report to PDF / bare read" + of, "LedgerReportPdf" + at, "LedgerBareRead" + at, 2.0});
            bench::addComparison({"ledger layout, all pages / bare read" + of, "LedgerLayout" + at, "LedgerBareRead" + at, 2.0});
            bench::addComparison({"ledger first preview page / 50 ms" + of, "LedgerFirstPage" + at, "FirstPageBudget", 1.0});
        }
    }
    return true;
}();

}  // namespace

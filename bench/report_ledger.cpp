// A ledger of 100,000 lines grouped by account, rendered to PDF, against
// the bare query that feeds it; and the first page of its preview.
#include "comparison.h"

#include "core/decimal.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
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

namespace {

constexpr int kLines = 100000;
constexpr int kAccounts = 250;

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

// The ledger table, built once per run.
class LedgerTable {
public:
    static LedgerTable& instance()
    {
        static LedgerTable table;
        return table;
    }
    db::Connection& connection() { return connection_; }
    const QString& pdf() const { return pdf_; }

private:
    LedgerTable()
        : connection_(db::ConnectionString::sqlite(folder_.filePath("ledger.db"))), pdf_(folder_.filePath("ledger.pdf"))
    {
        connection_.open();
        db::execute(connection_, "CREATE TABLE Ledger (DetailID INTEGER PRIMARY KEY, AccountID TEXT COLLATE NOCASE,"
                                 " BookID TEXT COLLATE NOCASE, DocNo INTEGER, DocDate DATE, Narration TEXT COLLATE NOCASE,"
                                 " Amount NUMERIC(19,4), Posted INTEGER)");
        db::Transaction transaction(connection_);
        db::Query insert(connection_, "INSERT INTO Ledger VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const QDate start(2026, 1, 1);
        for (int i = 1; i <= kLines; ++i) {
            const int account = (i * 7919) % kAccounts;
            insert.exec({i, QString("%1-%2-%3").arg(account / 100 + 1, 2, 10, QChar('0')).arg(account % 100, 3, 10, QChar('0')).arg(account, 4, 10, QChar('0')),
                         i % 3 ? "JV" : "CP", i / 3, start.addDays(i % 360), QString("Ledger line %1").arg(i),
                         core::Decimal::fromUnits((i % 2 ? 1 : -1) * (100000 + (i % 977) * 125)), 1});
        }
        transaction.commit();
    }

    QTemporaryDir folder_;
    db::Connection connection_;
    QString pdf_;
};

std::unique_ptr<report::ReportDocument> ledgerDocument()
{
    auto document = std::make_unique<report::ReportDocument>(
        report::readReportText(QString::fromUtf8(kLedgerReport), "Ledger.rpt"));
    document->setParameter("CMP", "Kestrix Traders");
    document->setParameter("FROMDATE", "01/01/2026");
    document->setParameter("TODATE", "12/31/2026");
    document->run(LedgerTable::instance().connection());
    return document;
}

// What the database does for the report: its statement, every row read.
void LedgerQuery(benchmark::State& state)
{
    auto sample = ledgerDocument();
    const QString sql = sample->statement();
    const std::vector<db::Value> values = sample->statementValues();
    for (auto _ : state) {
        db::Query query(LedgerTable::instance().connection(), sql);
        query.exec(values);
        const int columns = query.columnCount();
        std::int64_t cells = 0;
        while (query.next()) {
            for (int i = 0; i < columns; ++i)
                cells += query.value(i).isNull() ? 0 : 1;
        }
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(LedgerQuery)->Unit(benchmark::kMillisecond);

void LedgerReportPdf(benchmark::State& state)
{
    int pages = 0;
    for (auto _ : state) {
        auto document = ledgerDocument();
        report::exportPdf(*document, LedgerTable::instance().pdf());
        pages = document->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(LedgerReportPdf)->Unit(benchmark::kMillisecond);

// Opening the preview: run the report and paint its first page on screen,
// as the viewer does before the rest is laid out.
void LedgerFirstPage(benchmark::State& state)
{
    for (auto _ : state) {
        auto document = ledgerDocument();
        QImage image(827, 1169, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        report::paintPage(painter, *document, *document->page(0), document->isComplete());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(LedgerFirstPage)->Unit(benchmark::kMillisecond);

// A fixed 0.3 s, so the first page's time prints as a ratio to its goal.
void FirstPageBudget(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(0.3);
}
BENCHMARK(FirstPageBudget)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

const bool kComparisons = bench::addComparison({"ledger report to PDF / its bare query", "LedgerReportPdf", "LedgerQuery", 3.0})
    && bench::addComparison({"ledger first preview page / 0.3 s", "LedgerFirstPage", "FirstPageBudget", 1.0});

}  // namespace

namespace {

// The engine's own share: every page laid out, nothing painted.
void LedgerLayout(benchmark::State& state)
{
    for (auto _ : state) {
        auto document = ledgerDocument();
        benchmark::DoNotOptimize(document->pageCount());
    }
}
BENCHMARK(LedgerLayout)->Unit(benchmark::kMillisecond);

const bool kLayoutComparison =
    bench::addComparison({"ledger layout, all pages / its bare query", "LedgerLayout", "LedgerQuery", 3.0});

}  // namespace

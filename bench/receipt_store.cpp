// A 500-line receipt saved through the receipt store, against the same rows
// inserted by bare statements in one transaction; a 50-line receipt taken
// into a return, against its bare grouped query. Over a company database
// holding KESTRIX_BENCH_RECEIPT_LINES receipt lines (default 2000000), on
// SQLite and, with the test server configured, on PostgreSQL.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "common/inventory.h"
#include "core/decimal.h"
#include "database/schema_runner.h"
#include "inventory/receipts/receipt_costing.h"
#include "inventory/receipts/receipt_line_rows.h"
#include "inventory/receipts/receipt_store.h"
#include "inventory/receipts/receipt_take_store.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QStringList>

#include <map>
#include <memory>

namespace {

using core::Decimal;
using inventory::receipts::ReceiptDocument;
using inventory::receipts::ReceiptLine;

// Times saving and taking receipts through the store's code against the same work done by bare
// statements. Registration at static initialisation only records the benchmarks; the database for
// one back end and size is built when the first of its four benchmarks calls ReceiptTables::of,
// and the others share it and its single connection. Saves from both sides go to location 2 and
// stay there, while takes read the receipts seeded at location 1, so saving does not alter the
// receipt a take reads.
constexpr int kReceiptItems = 2000;
// Also the rows per seeding insert and the divisor that turns a line count into receipts: 2000000
// lines make 40000 receipts, and a remainder below 50 is dropped.
constexpr int kLinesPerReceipt = 50;
constexpr int kSavedLines = 500;

// Index 0 gives 01-01-10-1000 and index 1999 gives 01-01-11-1999; adding 10 and 1000 keeps both
// parts at a fixed width.
QString itemCode(int i) { return QString("01-01-%1-%2").arg(i / 1000 + 10).arg(i % 1000 + 1000); }

// Answers with a default Decimal and no query, so the timed store save carries no stock or cost
// reads behind this interface; the bare save makes none either.
class NoCosting : public inventory::receipts::ReceiptCosting {
public:
    Decimal itemStock(const QString&, std::int64_t, const QDate&, std::int64_t, bool) override { return {}; }
    Decimal cost(const QDate&, const QString&, std::int64_t, std::int64_t) override { return {}; }
};

// A company database with `lines` receipt lines at location 1, in receipts
// of 50 lines, built at its first use.
class ReceiptTables {
public:
    // The empty-map test comes before the slot is made, so the clean-up is handed to bench::atEnd
    // once. If the constructor throws, a null slot remains and the next call with that key tries
    // to build again.
    static ReceiptTables& of(db::Backend backend, int lines)
    {
        static std::map<std::pair<db::Backend, int>, std::unique_ptr<ReceiptTables>> tables;
        if (tables.empty())
            bench::atEnd([] { tables.clear(); });
        auto& table = tables[{backend, lines}];
        if (!table)
            table.reset(new ReceiptTables(backend, lines));
        return *table;
    }
    db::Connection& connection() { return connection_; }
    inventory::receipts::ReceiptStore& store() { return store_; }

private:
    // Members initialise in declaration order: the database comes first because the connection
    // needs its string, and the store last because it takes references to the connection,
    // inventory and costing.
    ReceiptTables(db::Backend backend, int lines)
        : database_(backend, QStringLiteral("receipts%1").arg(lines)), connection_(database_.connectionString()),
          store_(connection_, inventory_, costing_)
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        db::Transaction transaction(connection_);
        db::execute(connection_, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C01', 1)");
        db::execute(connection_, "INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main'), (2, 'Bench')");
        db::execute(connection_, "INSERT INTO GLAMF (AccountID, AccountName, SubLedger, SLType)"
                                 " VALUES ('02-001-0001', 'Vendors', 1, 1)");
        db::execute(connection_, "INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName) VALUES ('02-001-0001', 1, 'V')");
        db::Query item(connection_, "INSERT INTO ICITEM (ItemID, Descp, stockunit) VALUES (?, ?, 'Pcs')");
        for (int i = 0; i < kReceiptItems; ++i)
            item.exec({itemCode(i), QString("Item %1").arg(i)});
        db::Query header(connection_, "INSERT INTO ICRECH (LocID, DocNo, DocDate, AccountID, SubAccID, Posted)"
                                      " VALUES (1, ?, ?, '02-001-0001', 1, 0)");
        // Four values are bound per row: document, item, quantity and amount. The rate is the
        // literal 10, which is why the amount is bound as qty * 10. Fifty rows make 200 values per
        // exec.
        const QString row = "(1, ?, ?, 'Pcs', 1, ?, 10, ?, 0, 0)";
        constexpr int kBatch = kLinesPerReceipt;
        db::Query line(connection_, "INSERT INTO ICRECD (LocID, DocNo, ItemID, Unit, Conver, Qty, Rate, Amount, taxper,"
                                    " TaxAmt) VALUES " + (row + u',').repeated(kBatch - 1) + row);
        const QDate start(2026, 1, 1);
        for (int doc = 1; doc <= lines / kLinesPerReceipt; ++doc) {
            header.exec({doc, start.addDays(doc % 360)});
            std::vector<db::Value> values;
            for (int l = 0; l < kLinesPerReceipt; ++l) {
                const int qty = 1 + (doc + l) % 20;
                // Values follow the order of the row's placeholders. Receipt 1 takes items 31 to
                // 80, its first line with quantity 1 + 1 % 20 = 2 and amount 20; as 50 is below
                // 2000, no item repeats within a receipt.
                for (db::Value v : {db::Value(doc), db::Value(itemCode((doc * 31 + l) % kReceiptItems)), db::Value(qty),
                                    db::Value(qty * 10)})
                    values.push_back(v);
            }
            line.exec(values);
        }
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
        // The store has held a reference to this inventory since it was built, but the inventory
        // gets its connection only here, so the store must not be used earlier.
        inventory_.setConnection(&connection_);
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
    common::Inventory inventory_;
    NoCosting costing_;
    inventory::receipts::ReceiptStore store_;
};

ReceiptDocument savedReceipt()
{
    ReceiptDocument document;
    document.header.locId = 2;
    document.header.docDate = QDate(2026, 6, 1);
    document.header.accountId = "02-001-0001";
    document.header.subAccId = 1;
    for (int l = 0; l < kSavedLines; ++l) {
        ReceiptLine line;
        line.itemId = itemCode(l);
        line.unit = "Pcs";
        line.quantity = 1 + l % 9;
        line.rate = Decimal::fromUnits(125000);
        line.amountFromRate();
        document.lines.push_back(line);
    }
    return document;
}

void storeSave(benchmark::State& state, db::Backend backend, int lines)
{
    ReceiptTables& tables = ReceiptTables::of(backend, lines);
    // Built once outside the loop and saved again in each run. Nothing is deleted between runs, so
    // location 2 keeps growing by 500 lines a save.
    const ReceiptDocument document = savedReceipt();
    for (auto _ : state)
        if (!tables.store().save(document, "ADMIN").number)
            state.SkipWithError("the receipt was not saved");
}

// The same header and line rows on the connection's own handle: the header
// numbered highest plus one by its own insert, the lines in one multi-row
// insert, in one transaction.
void bareSave(benchmark::State& state, db::Backend backend, int lines)
{
    ReceiptTables& tables = ReceiptTables::of(backend, lines);
    db::Connection& connection = tables.connection();
    const ReceiptDocument document = savedReceipt();
    // RETURNING hands back the number the subquery chose without a second query; at an empty
    // location COALESCE makes it 1. Only the date is bound.
    bench::BareStatement header(connection, "INSERT INTO ICRECH (LocID, DocNo, DocDate, AccountID, SubAccID, TotalQty, Posted)"
                                            " VALUES (2, (SELECT COALESCE(MAX(DocNo), 0) + 1 FROM ICRECH WHERE LocID = 2),"
                                            " ?, '02-001-0001', 1, 0, 0) RETURNING DocNo");
    QStringList columns{"LocID", "DocNo", "DocDate"};
    // Names come from the first line but values from each line in turn, so lineFields must give
    // the same fields in the same order for them all.
    for (const auto& field : inventory::receipts::lineFields(document.lines.front()))
        columns << field.first;
    bench::BareInsert insert(connection, "ICRECD", columns, int(document.lines.size()));
    std::vector<std::vector<db::Value>> rows;
    for (const ReceiptLine& line : document.lines) {
        // The 0 in second place keeps the slot for DocNo, known only once the header is inserted.
        // The reference holds because the row is filled before the next emplace_back can move the
        // vector's elements.
        std::vector<db::Value>& values = rows.emplace_back(std::vector<db::Value>{2, 0, document.header.docDate});
        for (const auto& field : inventory::receipts::lineFields(line))
            values.push_back(field.second);
    }
    for (auto _ : state) {
        bench::bareExecute(connection, "BEGIN");
        std::int64_t number = 0;
        header.run({document.header.docDate}, [&](const bench::BareRow& row) { number = std::int64_t(row.number(0)); });
        for (std::vector<db::Value>& row : rows) {
            row[1] = number;
            insert.add(row);
        }
        insert.flush();
        bench::bareExecute(connection, "COMMIT");
    }
}

void storeTake(benchmark::State& state, db::Backend backend, int lines)
{
    ReceiptTables& tables = ReceiptTables::of(backend, lines);
    // Picks a receipt in the middle of the seed: 2000000 / 50 / 2 = 20000. The size must be at
    // least 100 lines for this to be a seeded number.
    const int receipt = lines / kLinesPerReceipt / 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(inventory::receipts::takeReceipt(tables.connection(), receipt, 1));
}

// The same two statements, kept on the connection's own handle: the header
// the take reads (vendor, narration, tax, date and order), then the grouped
// query of its lines, every cell of every row read.
void bareTake(benchmark::State& state, db::Backend backend, int lines)
{
    ReceiptTables& tables = ReceiptTables::of(backend, lines);
    const int receipt = lines / kLinesPerReceipt / 2;
    bench::BareStatement header(tables.connection(), "SELECT AccountID, SubAccID, Narration, InclTax, DocDate, PODocNo"
                                                     " FROM ICRECH WHERE DocNo = ? AND LocID = ?");
    bench::BareStatement query(tables.connection(), inventory::receipts::kReceivedLinesQuery);
    const std::vector<db::Value> headerValues{receipt, 1};
    // The lines query binds location then number, twice over; the header query above takes number
    // then location.
    const std::vector<db::Value> values{1, receipt, 1, receipt};
    for (auto _ : state) {
        header.run(headerValues);
        query.run(values);
    }
}

const bool kReceiptStoreRegistered = [] {
    for (const int lines : bench::sizesFromEnvironment("KESTRIX_BENCH_RECEIPT_LINES", {2000000})) {
        for (const db::Backend backend : bench::backends()) {
            const std::string at = std::string("/") + bench::backendName(backend) + "/" + std::to_string(lines);
            const std::string of =
                std::string(" (") + bench::backendName(backend) + ", " + std::to_string(lines) + " lines)";
            const auto add = [&](const char* name, auto function) {
                benchmark::RegisterBenchmark((name + at).c_str(), function, backend, lines)
                    ->Unit(benchmark::kMillisecond);
            };
            add("ReceiptStoreSave", storeSave);
            add("ReceiptBareSave", bareSave);
            add("ReceiptStoreTake", storeTake);
            add("ReceiptBareTake", bareTake);
            // Both names use the suffix the benchmarks were registered with, so results of one
            // back end and size are paired.
            bench::addComparison({"500-line receipt saved by the store / bare inserts" + of, "ReceiptStoreSave" + at,
                                  "ReceiptBareSave" + at, 1.5});
            bench::addComparison({"50-line receipt taken into a return / its bare query" + of,
                                  "ReceiptStoreTake" + at, "ReceiptBareTake" + at, 1.5});
        }
    }
    return true;
}();

}  // namespace

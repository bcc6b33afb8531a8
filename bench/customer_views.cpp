// The customer views of the point-of-sale setup over 500,000 customers in
// 20 locations x 5 transaction types: a page of PSCUSV for one location and
// type, read as the customer lookup reads a block, and the DEBTORS row of
// one location, type and id, each against the same join written out by
// hand; on SQLite and, with the test server configured, on PostgreSQL.
#include "bare_statement.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/schema_runner.h"
#include "finder/result_cells.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <map>
#include <memory>

namespace {

constexpr int kViewLocations = 20;
constexpr int kTypes = 5;
constexpr int kPerPair = 5000;
constexpr int kPage = 1000;

QString controlAccount(int loc, int type)
{
    return QString("20-%1-%2").arg(loc, 3, 10, QChar('0')).arg(type, 4, 10, QChar('0'));
}

QString typeId(int type)
{
    return QString("T%1").arg(type);
}

// Inserts rows of `columns` values in statements of 500 rows.
class ViewRowBatch {
public:
    ViewRowBatch(db::Connection& connection, const QString& table, int columns)
        : connection_(connection), table_(table), columns_(columns)
    {
    }
    ~ViewRowBatch() { flush(); }

    void add(std::initializer_list<db::Value> row)
    {
        values_.insert(values_.end(), row.begin(), row.end());
        if (values_.size() == std::size_t(kBatch * columns_))
            flush();
    }

private:
    static constexpr int kBatch = 500;

    void flush()
    {
        if (values_.empty())
            return;
        const int rows = int(values_.size()) / columns_;
        const QString row = "(" + QString("?, ").repeated(columns_ - 1) + "?)";
        db::Query(connection_, "INSERT INTO " + table_ + " VALUES " + (row + ", ").repeated(rows - 1) + row)
            .exec(values_);
        values_.clear();
    }

    db::Connection& connection_;
    QString table_;
    int columns_;
    std::vector<db::Value> values_;
};

// The company tables of one back end, filled once per run.
class CustomerTables {
public:
    static CustomerTables& of(db::Backend backend)
    {
        static std::map<db::Backend, std::unique_ptr<CustomerTables>> tables;
        if (tables.empty())
            bench::atEnd([] { tables.clear(); });
        auto& table = tables[backend];
        if (!table)
            table.reset(new CustomerTables(backend));
        return *table;
    }
    db::Connection& connection() { return connection_; }

private:
    explicit CustomerTables(db::Backend backend)
        : database_(backend, QStringLiteral("customers")), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        db::Transaction transaction(connection_);
        for (int loc = 1; loc <= kViewLocations; ++loc)
            for (int type = 1; type <= kTypes; ++type)
                db::execute(connection_, "INSERT INTO PSCOLL (LocID, TypeID, AccountID, HireSale) VALUES (?, ?, ?, 1)",
                            {loc, typeId(type), controlAccount(loc, type)});
        {
            ViewRowBatch accounts(connection_, "GLAMFSL (AccountID, SubAccID, SubAccName, OldSL)", 4);
            ViewRowBatch records(connection_, "PSCUS (LocID, TypeID, CustID, ResAddress, AreaID)", 5);
            for (int loc = 1; loc <= kViewLocations; ++loc)
                for (int type = 1; type <= kTypes; ++type)
                    for (int id = 1; id <= kPerPair; ++id) {
                        accounts.add({controlAccount(loc, type), id, QString("Customer %1-%2-%3").arg(loc).arg(type).arg(id),
                                      QString::number(id * 7)});
                        records.add({loc, typeId(type), id, QString("House %1, Street %2").arg(id).arg(id % 50), id % 40});
                    }
        }
        transaction.commit();
        // Vacuumed too: else the server vacuums the 500,000 new rows of each
        // table in the middle of the runs, and the first reads of a page set
        // its rows' hint bits, whichever side comes first.
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "VACUUM ANALYZE PSCOLL, PSCUS, GLAMFSL");
    }

    bench::BenchDatabase database_;
    db::Connection connection_;
};

// Every cell of every row, each made a value: a row read by its fields.
void readValues(db::Query& query)
{
    std::int64_t cells = 0;
    const int columns = query.columnCount();
    while (query.next())
        for (int i = 0; i < columns; ++i)
            cells += query.value(i).isNull() ? 0 : 1;
    benchmark::DoNotOptimize(cells);
}

// The rows kept as the lookup keeps a block of them, each cell in the back
// end's own form (a value is made only for a cell the grid shows), in cells
// kept from page to page as its model keeps them.
void readBlock(db::Query& query)
{
    static finder::ResultCells cells;
    cells.clear(query.columnCount());
    while (query.next())
        cells.append(query);
    benchmark::DoNotOptimize(cells.rows());
}

// The values of a turn: the pairs and customers taken in turn.
std::vector<db::Value> turnValues(int turn, bool byId)
{
    std::vector<db::Value> values{turn % kViewLocations + 1, typeId(turn % kTypes + 1)};
    if (byId)
        values.emplace_back((turn * 37) % kPerPair + 1);
    return values;
}

void run(benchmark::State& state, db::Backend backend, const QString& sql, bool byId, void (*read)(db::Query&))
{
    db::Connection& connection = CustomerTables::of(backend).connection();
    db::Query query(connection, sql);
    int turn = 0;
    for (auto _ : state) {
        query.exec(turnValues(++turn, byId));
        read(query);
    }
}

// The join by hand, kept on the connection's own handle, every cell read.
void runBare(benchmark::State& state, db::Backend backend, const QString& sql, bool byId)
{
    bench::BareStatement statement(CustomerTables::of(backend).connection(), sql);
    int turn = 0;
    for (auto _ : state)
        statement.run(turnValues(++turn, byId));
}

QString pageOf(db::Backend backend, const QString& select)
{
    return select + " ORDER BY CustID" + db::Dialect::of(backend).limit(kPage);
}

const QString kPscusvColumns = "LocID, TypeID, CustID, SubAccName, OldSL, AreaID, ResAddress, FName, NIC, Phone";

void pscusvPage(benchmark::State& state, db::Backend backend)
{
    run(state, backend, pageOf(backend, "SELECT " + kPscusvColumns + " FROM PSCUSV WHERE LocID = ? AND TypeID = ?"),
        false, readBlock);
}

void handPscusvPage(benchmark::State& state, db::Backend backend)
{
    runBare(state, backend,
        pageOf(backend, "SELECT p.LocID, p.TypeID, p.CustID, s.SubAccName, s.OldSL, p.AreaID, p.ResAddress, p.FName,"
                        " p.NIC, p.Phone FROM PSCUS p"
                        " LEFT JOIN PSCOLL c ON c.LocID = p.LocID AND c.TypeID = p.TypeID"
                        " LEFT JOIN GLAMFSL s ON s.AccountID = c.AccountID AND s.SubAccID = p.CustID"
                        " WHERE p.LocID = ? AND p.TypeID = ?"),
        false);
}

void debtorById(benchmark::State& state, db::Backend backend)
{
    run(state, backend,
        "SELECT LocID, TypeID, SubAccID, SubAccName, OldSL FROM DEBTORS WHERE LocID = ? AND TypeID = ? AND SubAccID = ?",
        true, readValues);
}

void handDebtorById(benchmark::State& state, db::Backend backend)
{
    runBare(state, backend,
        "SELECT c.LocID, c.TypeID, s.SubAccID, s.SubAccName, s.OldSL FROM PSCOLL c"
        " JOIN GLAMFSL s ON s.AccountID = c.AccountID WHERE c.LocID = ? AND c.TypeID = ? AND s.SubAccID = ?",
        true);
}

const bool kCustomerViewsRegistered = [] {
    for (const db::Backend backend : bench::backends()) {
        const std::string at = std::string("/") + bench::backendName(backend);
        const std::string of = std::string(" (") + bench::backendName(backend) + ", 500,000 customers)";
        const auto add = [&](const char* name, auto function, benchmark::TimeUnit unit) {
            benchmark::RegisterBenchmark((name + at).c_str(), function, backend)->Unit(unit);
        };
        add("PscusvPage", pscusvPage, benchmark::kMillisecond);
        add("PscusvPageByHand", handPscusvPage, benchmark::kMillisecond);
        add("DebtorById", debtorById, benchmark::kMicrosecond);
        add("DebtorByIdByHand", handDebtorById, benchmark::kMicrosecond);
        bench::addComparison({"PSCUSV page / the join by hand" + of, "PscusvPage" + at, "PscusvPageByHand" + at, 1.2});
        bench::addComparison({"DEBTORS by id / the join by hand" + of, "DebtorById" + at, "DebtorByIdByHand" + at, 1.2});
    }
    return true;
}();

}  // namespace

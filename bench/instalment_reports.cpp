// The instalment reports over 500,000 instalments of 50,000 plans (10
// locations of 5,000 hire customers, each a sale, a plan of 10 monthly
// instalments, the advance and one receipt of what he paid, one customer in
// 50 a discount, one in 100 a transfer, one in 10 an opening balance):
// "PSOVRDUE.rpt" and "PSOVRDUES.rpt" as of one day, run by the engine as the
// overdue screen launches them, beside the bare query of the same overdue
// rows; sp_CustomerBalances of one location and type beside its bare GROUP
// BY. Every statement is new at every run, so planned with its values.
#include "bare_statement.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"
#include "read_every_cell.h"

#include "database/debtor_balance.h"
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
#include <stdexcept>
#include <utility>

namespace {

// Fills one company database per back end with a generated hire-purchase book and times four kinds
// of work over it: the two overdue reports, the bare overdue query, the customer balance procedure
// and its bare GROUP BY. Registration at the end of the file names the benchmarks and pairs them
// for comparison; the benchmark functions then fetch the shared book, which is built at the first
// request and only read afterwards. Both sides of a pair must select the same rows, so the as-of
// day, the ranges and the generated figures belong together. Work that finds nothing throws
// instead of giving a time.
constexpr int kPlanLocations = 10;
constexpr int kPlanCustomers = 5000;  // per location
constexpr int kPlanInstalments = 10;
const QDate kFirstPlanDay(2025, 1, 1);
// Sales run from 1 January to 27 October 2025, so this day cuts through the book: early plans have
// up to seven instalments due, while plans sold from 1 August on have none due yet.
const QDate kAsOfDay(2025, 8, 31);
// Must name the same day as kAsOfDay: the report takes its date as this text, the bare query takes
// the QDate.
const QString kAsOfText = QStringLiteral("08/31/2025");
const char* const kHireType = "HP";

// The location is padded to three digits and the part follows three fixed zeros, so location 1,
// part 2 gives 03-001-0002. The part must stay a single digit to keep that width.
QString customerAccount(int loc, int part)
{
    return QStringLiteral("03-%1-000%2").arg(loc, 3, 10, QChar('0')).arg(part);
}

// Instalments a customer paid in full; the next one is half paid for one
// customer in three.
int paidInstalments(int customer)
{
    // Gives 0 to 10, so the book holds every stage from nothing paid to all paid: customer 11
    // gives 0, customer 14 gives 3, customer 21 gives 10.
    return customer % (kPlanInstalments + 1);
}

// One filled database and its open connection for each back end, shared by all benchmarks of that
// back end. They only read from it, which is why the order in which they run does not change the
// rows they see.
class InstalmentBook {
public:
    static InstalmentBook& of(db::Backend backend)
    {
        static std::map<db::Backend, std::unique_ptr<InstalmentBook>> all;
        // The map is empty only before the first book is asked for, so the clean-up is registered
        // once, however many back ends follow.
        if (all.empty())
            bench::atEnd([] { all.clear(); });
        auto& book = all[backend];
        // The lookup above leaves a null pointer for a new back end, and the costly fill happens
        // only then. The constructor is private, so std::make_unique could not reach it.
        if (!book)
            book.reset(new InstalmentBook(backend));
        return *book;
    }
    db::Connection& connection() { return connection_; }

private:
    explicit InstalmentBook(db::Backend backend)
        : database_(backend, QStringLiteral("instalmentreports")), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        // One transaction spans the whole fill. The inner block ends the batches before the
        // commit, so whatever they still do on destruction belongs to the transaction.
        db::Transaction transaction(connection_);
        {
            using bench::BatchInsert;
            BatchInsert types(connection_, "PSCOLL", {"LocID", "TypeID", "AccountID", "AccountIDR", "HireSale"});
            BatchInsert names(connection_, "GLAMFSL", {"AccountID", "SubAccID", "SubAccName", "OldSL"});
            BatchInsert customers(connection_, "PSCUS", {"LocID", "TypeID", "CustID", "AreaID", "ResAddress"});
            BatchInsert sales(connection_, "PSSALEH", {"LocID", "DocNo", "DocDate", "TypeID", "CustID", "totamt"});
            BatchInsert plans(connection_, "PSINSTLH",
                              {"LocID", "DocNo", "BillAmt", "Advance", "HireAmt", "ServiceAmt", "CustID", "TypeID",
                               "Inactive"});
            BatchInsert instalments(connection_, "PSINSTLD",
                                    {"LocID", "DocID", "InsNo", "dueDate", "prAmt", "hcAmt", "InsAmt", "RecAmt"});
            BatchInsert receipts(connection_, "PSPYRECH",
                                 {"RecID", "LocID", "DocDate", "CustLocID", "TypeID", "CustID", "DocNo", "TotalAmt",
                                  "Status"});
            BatchInsert adjustments(connection_, "PSADJ",
                                    {"LocID", "DocNo", "DocDate", "TransType", "TrTypeID1", "CustID1", "Amount1",
                                     "LocID2", "TrTypeID2", "CustID2"});
            BatchInsert vouchers(connection_, "GLTRH", {"DetID", "BookID", "DocNo", "DocMonth", "DocDate", "Posted"});
            BatchInsert lines(connection_, "GLTRD", {"DetailID", "DetID", "AccountID", "SubAccID", "Amount"});
            // The figures fit together: principal 2000 and charge 200 make an instalment of 2200,
            // ten instalments make the bill of 22000, and ten charges make the hire amount of
            // 2000.
            const core::Decimal bill(22000), advance(4000), hire(2000), principal(2000), charge(200),
                instalment(2200), halfPaid(1000), discount(100), transferred(300), opening(500);
            // Counts on through all locations, unlike the adjustment number, which starts again in
            // each one.
            std::int64_t lineId = 0;
            for (int loc = 1; loc <= kPlanLocations; ++loc) {
                // A type has two accounts in each location. The names and opening balances below
                // use the first one only, so a join over both accounts still yields one name for
                // each customer.
                types.add({loc, kHireType, customerAccount(loc, 1), customerAccount(loc, 2), 1});
                // The location number doubles as the voucher's DetID, and the opening balance
                // lines below refer to it by that number.
                vouchers.add({loc, "JV", loc, 1, kFirstPlanDay, 1});
                int adjustment = 0;
                for (int id = 1; id <= kPlanCustomers; ++id) {
                    // Sale dates repeat every 300 customers, which spreads the due dates over the
                    // months instead of heaping them on one day.
                    const QDate sold = kFirstPlanDay.addDays(id % 300);
                    // One customer in ten has no old number.
                    names.add({customerAccount(loc, 1), id, QStringLiteral("Customer %1-%2").arg(loc).arg(id),
                               id % 10 == 7 ? db::Value() : db::Value(QString::number(kPlanCustomers + 1 - id))});
                    customers.add({loc, kHireType, id, id % 50, QStringLiteral("House %1, Street %2").arg(id).arg(id % 97)});
                    sales.add({loc, id, sold, kHireType, id, bill});
                    // One plan in 25 is inactive. Both bare queries leave these out, the overdue
                    // one with its rows and the balance one with its hire amount.
                    plans.add({loc, id, bill, advance, hire, core::Decimal(), id, kHireType, id % 25 == 0 ? 1 : 0});
                    const int paid = paidInstalments(id);
                    core::Decimal received;
                    for (int n = 1; n <= kPlanInstalments; ++n) {
                        // Instalments up to the paid count are settled in full and the next may be
                        // half paid. Customer 3 has three at 2200 and a fourth at 1000, so 7600 is
                        // received and that fourth one stays overdue with 1200. A customer with
                        // all ten paid has no next one.
                        const core::Decimal got = n <= paid ? instalment
                                                  : n == paid + 1 && id % 3 == 0 ? halfPaid
                                                                                  : core::Decimal();
                        received += got;
                        instalments.add({loc, id, n, sold.addMonths(n), principal, charge, instalment, got});
                    }
                    // Each customer owns two receipt numbers in his location, the odd one for the
                    // advance and the even one for the later payments. Customer 3 has 5 and 6.
                    receipts.add({2 * id - 1, loc, sold, loc, kHireType, id, id, advance, 1});
                    // A customer who has paid no instalment gets no second receipt, so his even
                    // number stays unused; customer 11 is one.
                    if (received != core::Decimal())
                        receipts.add({2 * id, loc, sold.addMonths(paid + 1), loc, kHireType, id, 0, received, 1});
                    // Two months after the sale, so adjustments of later sales fall after the
                    // as-of day and must not count in the balances.
                    const QDate adjusted = sold.addMonths(2);
                    if (id % 50 == 0)
                        adjustments.add({loc, ++adjustment, adjusted, 1, kHireType, id, discount, nullptr, nullptr, nullptr});
                    // Customer 1 passes 300 to customer 2 of the same location. The balance query
                    // adds it to the first and takes it from the second, so the location's total
                    // does not move. The highest giver is 4901, so the receiver always exists.
                    if (id % 100 == 1)
                        adjustments.add({loc, ++adjustment, adjusted, 2, kHireType, id, transferred, loc, kHireType, id + 1});
                    if (id % 10 == 0)
                        lines.add({++lineId, loc, customerAccount(loc, 1), id, opening});
                }
            }
        }
        transaction.commit();
        // Run after the commit, so PostgreSQL's planner has statistics of the filled tables before
        // the first statement is planned.
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
    }

    // Declared before the connection because members are built in this order and destroyed in
    // reverse: the connection needs the database's connection string, and it is gone before the
    // database is.
    bench::BenchDatabase database_;
    db::Connection connection_;
};

// The overdue screen's print of the day, every other box at its default.
std::unique_ptr<report::ReportDocument> overdueReport(const char* file)
{
    auto document = std::make_unique<report::ReportDocument>(
        report::readReportFile(QCoreApplication::applicationDirPath() + "/reports/" + file));
    // The ranges are wide enough to let every generated type, customer, location and area through,
    // and a count from 1 keeps each customer with anything overdue. They mirror the values bound
    // in overdueBareSelect; narrowing one side alone would make the two lists differ.
    const std::pair<const char*, QVariant> parameters[] = {
        {"DUEDATE", kAsOfText}, {"FROMTYPEID", ""}, {"TOTYPEID", "ZZZZ"}, {"FROMSUBACCID", 0},
        {"TOSUBACCID", 999999}, {"FROMLOC", 0},     {"TOLOC", 99999},     {"FROMAREA", 0},
        {"TOAREA", 999999},     {"SORT", 1},        {"FROMCNT", 1},       {"TOCNT", 999},
        {"HIDEINS", false}};
    for (const auto& [name, value] : parameters)
        document->setParameter(name, value);
    // Passes the file's own selection formula back unchanged, so no condition is added to it.
    document->setSelectionFormula(document->definition().selectionFormula);
    return document;
}

// Run as the preview opens it: every row read and ordered, the first page
// laid out.
void overdueReportRun(benchmark::State& state, db::Backend backend, const char* file)
{
    db::Connection& connection = InstalmentBook::of(backend).connection();
    // Shared by both reports and all back ends, so at most one statement is printed in a process,
    // that of the first run. The variable is tested first, so the flag stays untouched when
    // nothing is to be shown. This extra run lies outside the timed loop.
    static bool shown = false;
    if (qEnvironmentVariableIsSet("KESTRIX_BENCH_SHOW_STATEMENT") && !std::exchange(shown, true)) {
        auto document = overdueReport(file);
        document->run(connection);
        qInfo().noquote() << document->statement();
    }
    for (auto _ : state) {
        // A new document for each pass, so reading the report file and setting its parameters are
        // part of the measured time.
        auto document = overdueReport(file);
        document->run(connection);
        // Asking for the page and its texts belongs to the timed work. A missing page, or one with
        // fewer than 20 texts, counts as an empty list and stops the benchmark.
        if (!document->page(0) || document->pageTexts(0).size() < 20)
            throw std::runtime_error("no overdue instalment was listed");
        benchmark::DoNotOptimize(document->statement());
    }
}

// The overdue instalments of the day with their customer's count of them,
// in customer order, every cell read.
void overdueBareSelect(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = InstalmentBook::of(backend).connection();
    // The count of overdue instalments is a window function, which SQL does not allow in the WHERE
    // of its own SELECT, so the outer query filters on it. A null RecAmt counts as nothing paid
    // and a null Inactive as active. The area range of the report has no counterpart here, as it
    // excludes none of the generated areas 0 to 49.
    const QString statement = QStringLiteral(
        "SELECT * FROM (SELECT h.LocID, h.TypeID, h.CustID, h.DocNo, d.InsNo, d.dueDate, d.InsAmt,"
        " COALESCE(d.RecAmt, 0) AS RecAmt, d.InsAmt - COALESCE(d.RecAmt, 0) AS DueAmt, s.SubAccName, s.OldSL,"
        " p.ResAddress, COUNT(*) OVER (PARTITION BY h.CustID, h.LocID, h.TypeID) AS Overdue"
        " FROM PSINSTLH h JOIN PSINSTLD d ON d.LocID = h.LocID AND d.DocID = h.DocNo"
        " LEFT JOIN PSCUS p ON p.LocID = h.LocID AND p.TypeID = h.TypeID AND p.CustID = h.CustID"
        " LEFT JOIN PSCOLL c ON c.LocID = h.LocID AND c.TypeID = h.TypeID"
        " LEFT JOIN GLAMFSL s ON s.AccountID = c.AccountID AND s.SubAccID = h.CustID"
        " WHERE COALESCE(h.Inactive, 0) = 0 AND d.dueDate <= ? AND COALESCE(d.RecAmt, 0) < d.InsAmt"
        " AND h.TypeID BETWEEN ? AND ? AND h.CustID BETWEEN ? AND ? AND h.LocID BETWEEN ? AND ?) o"
        " WHERE Overdue BETWEEN ? AND ? ORDER BY CustID, LocID, TypeID, dueDate, DocNo, InsNo");
    // Nine values in the order of the placeholders: the day, then the type, customer and location
    // ranges, then the range of the count.
    const std::vector<db::Value> values{kAsOfDay, "", "ZZZZ", 0, 999999, 0, 99999, 1, 999};
    for (auto _ : state) {
        const std::int64_t cells = bench::readAsTheReportReads(connection, statement, values);
        if (cells == 0)
            throw std::runtime_error("no overdue instalment was read");
        benchmark::DoNotOptimize(cells);
    }
}

// The one range used by the procedure and by the bare queries, so both answer for the same
// customers and day.
database::CustomerBalanceRange firstLocation()
{
    return {kAsOfDay, 1, kHireType, 0, 999999};
}

void customerBalances(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = InstalmentBook::of(backend).connection();
    for (auto _ : state) {
        const auto rows = database::sp_CustomerBalances(connection, firstLocation());
        // Every customer must come back, even one sold to after the as-of day who has no movement
        // yet. The check also makes sure that there is a last row to take the balance from.
        if (rows.size() != std::size_t(kPlanCustomers))
            throw std::runtime_error("a customer of the location is missing");
        benchmark::DoNotOptimize(rows.back().balance);
    }
}

// The customers' names, and each one's balance as one GROUP BY over the
// parts of it dated by then, both kept on the connection's own handle.
void customerBalancesBareGroupBy(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = InstalmentBook::of(backend).connection();
    const QString names = QStringLiteral(
        "SELECT f.SubAccID, f.SubAccName FROM PSCOLL c JOIN GLAMFSL f ON f.AccountID IN (c.AccountID, c.AccountIDR)"
        " WHERE c.LocID = ? AND c.TypeID = ? AND f.SubAccID BETWEEN ? AND ? ORDER BY f.SubAccID");
    // Six sources are added up for each customer: sales and hire amounts raise the balance,
    // receipts lower it, adjustments go by type, a transfer also credits the receiver, and ledger
    // lines keep their sign. UNION ALL is needed, as UNION would merge equal amounts of one
    // customer. The NOT EXISTS tests skip vouchers linked to a sale, receipt or adjustment, which
    // would otherwise count twice. The three receipt fragments come from the database code and are
    // put in by a single arg call, so a percent mark inside one is not replaced again.
    const QString balances = QStringLiteral(
        "SELECT CustID, SUM(Amount) AS Balance FROM ("
        "SELECT CustID, totamt AS Amount FROM PSSALEH"
        " WHERE LocID = ? AND TypeID = ? AND CustID BETWEEN ? AND ? AND DocDate <= ?"
        " UNION ALL SELECT h.CustID, h.HireAmt FROM PSINSTLH h JOIN PSSALEH s ON s.LocID = h.LocID AND s.DocNo = h.DocNo"
        " WHERE h.LocID = ? AND h.TypeID = ? AND h.CustID BETWEEN ? AND ? AND s.DocDate <= ?"
        " AND COALESCE(h.Inactive, 0) = 0"
        " UNION ALL SELECT r.CustID, -(%1) FROM %2"
        " WHERE r.CustLocID = ? AND r.TypeID = ? AND r.CustID BETWEEN ? AND ? AND r.DocDate <= ? AND %3"
        " UNION ALL SELECT CustID1, CASE WHEN TransType = 2 THEN Amount1 ELSE -Amount1 END FROM PSADJ"
        " WHERE LocID = ? AND TrTypeID1 = ? AND CustID1 BETWEEN ? AND ? AND DocDate <= ? AND TransType IN (0, 1, 2)"
        " UNION ALL SELECT CustID2, -Amount1 FROM PSADJ"
        " WHERE LocID2 = ? AND TrTypeID2 = ? AND CustID2 BETWEEN ? AND ? AND DocDate <= ? AND TransType = 2"
        " UNION ALL SELECT d.SubAccID, d.Amount FROM PSCOLL c"
        " JOIN GLTRD d ON d.AccountID IN (c.AccountID, c.AccountIDR) JOIN GLTRH v ON v.DetID = d.DetID"
        " WHERE c.LocID = ? AND c.TypeID = ? AND d.SubAccID BETWEEN ? AND ? AND v.DocDate <= ?"
        " AND NOT EXISTS (SELECT 1 FROM PSSALEH l WHERE l.LinkDetID = d.DetID)"
        " AND NOT EXISTS (SELECT 1 FROM PSPYRECH l WHERE l.LinkDetID = d.DetID)"
        " AND NOT EXISTS (SELECT 1 FROM PSADJ l WHERE l.LinkDetID = d.DetID)"
        ") parts GROUP BY CustID ORDER BY CustID")
                                 .arg(QString::fromLatin1(database::kReceiptCredit),
                                      QString::fromLatin1(database::kReceiptsWithPlans),
                                      QString::fromLatin1(database::kPostedReceipt));
    const database::CustomerBalanceRange range = firstLocation();
    const std::vector<db::Value> customers{static_cast<long long>(range.locationId), range.typeId,
                                           static_cast<long long>(range.fromCustomer),
                                           static_cast<long long>(range.toCustomer)};
    std::vector<db::Value> parts;
    // Each of the six parts takes the same five values, location, type, customer from and to, then
    // the day, which makes 30. A part added to the statement needs another round here, with its
    // placeholders in this order.
    for (int part = 0; part < 6; ++part) {
        parts.insert(parts.end(), customers.begin(), customers.end());
        parts.emplace_back(range.asOf);
    }
    {
        // The same figures as the procedure's, or the comparison means nothing.
        db::Query summed(connection, balances);
        summed.exec(parts);
        core::Decimal bare, procedure;
        while (summed.next())
            bare += summed.decimal(QStringLiteral("Balance"));
        // The totals over the location are compared, so a customer without any movement, who has
        // no group in the bare result, does not disturb the check. It runs before the timed loop.
        for (const auto& row : database::sp_CustomerBalances(connection, range))
            procedure += row.balance;
        if (bare != procedure)
            throw std::runtime_error("the bare balances differ from the procedure's");
    }
    // Both statements are set up once before the loop, so a pass measures only running them and
    // reading their rows.
    bench::BareStatement named(connection, names);
    bench::BareStatement summed(connection, balances);
    for (auto _ : state) {
        int nameRows = 0, sumRows = 0;
        named.run(customers, [&](const bench::BareRow&) { ++nameRows; });
        summed.run(parts, [&](const bench::BareRow&) { ++sumRows; });
        // The names must be complete, but the sums may be fewer: customer 243 was sold to on 1
        // September, after the as-of day, and so has no group.
        if (nameRows != kPlanCustomers || sumRows == 0)
            throw std::runtime_error("a customer of the location is missing");
    }
}

// The initialiser registers everything while the program starts, before main runs; the value
// itself is not used.
[[maybe_unused]] const bool kInstalmentReportsRegistered = [] {
    for (const db::Backend backend : bench::backends()) {
        const std::string at = std::string("/") + bench::backendName(backend);
        const std::string of = std::string(" (") + bench::backendName(backend) + ", 500,000 instalments)";
        // The benchmark's full name is the given name plus the back end suffix. Arguments after
        // the function are passed on to it, which lets one function serve both report files.
        const auto add = [&](const std::string& name, auto function, auto... more) {
            benchmark::RegisterBenchmark((name + at).c_str(), function, backend, more...)
                ->Unit(benchmark::kMillisecond);
        };
        add("OverdueReport", overdueReportRun, "PSOVRDUE.rpt");
        add("OverdueSummary", overdueReportRun, "PSOVRDUES.rpt");
        add("OverdueBareSelect", overdueBareSelect);
        add("CustomerBalances", customerBalances);
        add("CustomerBalancesBareGroupBy", customerBalancesBareGroupBy);
        // Comparisons find their benchmarks by name, so these texts must match the names given to
        // add, suffix included. Both reports are set against the same bare query.
        bench::addComparison({"PSOVRDUE.rpt as of one day / bare SELECT" + of, "OverdueReport" + at,
                              "OverdueBareSelect" + at, 1.5});
        bench::addComparison({"PSOVRDUES.rpt as of one day / bare SELECT" + of, "OverdueSummary" + at,
                              "OverdueBareSelect" + at, 1.5});
        bench::addComparison({"sp_CustomerBalances of one location and type / bare GROUP BY" + of,
                              "CustomerBalances" + at, "CustomerBalancesBareGroupBy" + at, 1.5});
    }
    return true;
}();

}  // namespace

// A customer's balance and the spread of his payments over his instalments,
// among KESTRIX_BENCH_HIRE_CUSTOMERS customers (default 50,000) in 10
// locations, each with a hire sale, a plan of 24 instalments and 12
// receipts (1.2 M instalments, 600,000 receipts): DebtorBalance beside the
// bare sums of his sales, plans and receipts, ClearInstallments (nothing
// left to write) beside those sums and the ordered read of his instalments
// and receipts; and the instalment repair of all of them, RepairInstallments
// over every location and customer of the running plans, beside one
// reference pass of two ordered scans, of all instalments and all receipts.
#include "bare_statement.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "database/clear_installments.h"
#include "database/instalment_repair.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kHireLocations = 10;
constexpr int kInstalments = 24;
constexpr int kReceipts = 12;
const QDate kFirstSaleDay(2025, 1, 1);

int customersPerLocation()
{
    return bench::sizesFromEnvironment("KESTRIX_BENCH_HIRE_CUSTOMERS", {50000}).front() / kHireLocations;
}

class HireTables {
public:
    static HireTables& of(db::Backend backend)
    {
        static std::map<db::Backend, std::unique_ptr<HireTables>> tables;
        if (tables.empty())
            bench::atEnd([] { tables.clear(); });
        auto& table = tables[backend];
        if (!table)
            table.reset(new HireTables(backend));
        return *table;
    }
    db::Connection& connection() { return connection_; }

private:
    explicit HireTables(db::Backend backend)
        : database_(backend, QStringLiteral("instalments")), connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        db::Transaction transaction(connection_);
        {
            BatchInsert types(connection_, "PSCOLL", {"LocID", "TypeID", "AccountID", "AccountIDR", "HireSale"});
            BatchInsert sales(connection_, "PSSALEH", {"LocID", "DocNo", "DocDate", "TypeID", "CustID", "totamt"});
            BatchInsert plans(connection_, "PSINSTLH",
                              {"LocID", "DocNo", "BillAmt", "Advance", "HireAmt", "ServiceAmt", "CustID", "TypeID", "Inactive"});
            BatchInsert instalments(connection_, "PSINSTLD", {"LocID", "DocID", "InsNo", "dueDate", "InsAmt", "RecAmt"});
            BatchInsert receipts(connection_, "PSPYRECH",
                                 {"RecID", "LocID", "DocDate", "CustLocID", "TypeID", "CustID", "DocNo", "TotalAmt", "Status"});
            const core::Decimal bill = *core::Decimal::parse("24000"), advance = *core::Decimal::parse("4000"),
                                hire = *core::Decimal::parse("4000"), share = *core::Decimal::parse("1000"),
                                paid = *core::Decimal::parse("1000");
            for (int loc = 1; loc <= kHireLocations; ++loc) {
                types.add({loc, "HP", "03-001-0001", "03-001-0002", 1});
                for (int id = 1; id <= customersPerLocation(); ++id) {
                    sales.add({loc, id, kFirstSaleDay, "HP", id, bill});
                    plans.add({loc, id, bill, advance, hire, core::Decimal(), id, "HP", 0});
                    for (int n = 1; n <= kInstalments; ++n)
                        instalments.add({loc, id, n, kFirstSaleDay.addMonths(n), share, core::Decimal()});
                    for (int n = 0; n < kReceipts; ++n) {
                        const int recId = (id - 1) * kReceipts + n + 1;
                        receipts.add({recId, loc, kFirstSaleDay.addMonths(n), loc, "HP", id, n == 0 ? id : 0,
                                      n == 0 ? advance : paid, 1});
                    }
                }
            }
        }
        addOtherKinds();
        transaction.commit();
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
        // One spread first, so that the runs measure the steady state.
        for (int id = 1; id <= 200; ++id)
            database::ClearInstallments(connection_, 1, id);
    }

    // At the second location, the kinds of documents that the runs' customers
    // lack, on which the bare sums must give the balance too: a plan that
    // is inactive, a sale's own receipt less its plan's service charge,
    // receipts with surcharge, service charge and discount, write-offs,
    // discounts and transfers between customers, and voucher lines on his
    // accounts, linked to his sale or not.
    void addOtherKinds()
    {
        const int plans = customersPerLocation();
        db::execute(connection_, "UPDATE PSINSTLH SET ServiceAmt = 100 WHERE LocID = 2 AND DocNo <= 40 AND DocNo % 3 = 0");
        db::execute(connection_, "UPDATE PSSALEH SET LinkDetID = DocNo WHERE LocID = 2 AND DocNo <= 40");
        BatchInsert inactive(connection_, "PSINSTLH", {"LocID", "DocNo", "HireAmt", "ServiceAmt", "CustID", "TypeID", "Inactive"});
        BatchInsert receipts(connection_, "PSPYRECH", {"RecID", "LocID", "DocDate", "CustLocID", "TypeID", "CustID",
                                                      "DocNo", "SurchAmt", "ServiceChrgs", "Disc", "TotalAmt", "Status"});
        BatchInsert adjustments(connection_, "PSADJ", {"LocID", "DocNo", "DocDate", "TransType", "TrTypeID1", "CustID1",
                                                       "Amount1", "LocID2", "TrTypeID2", "CustID2"});
        BatchInsert vouchers(connection_, "GLTRH", {"DetID", "BookID", "DocNo", "DocMonth", "DocDate"});
        BatchInsert lines(connection_, "GLTRD", {"DetailID", "DetID", "AccountID", "SubAccID", "Amount"});
        for (int id = 1; id <= 40; ++id) {
            if (id % 4 == 0)
                inactive.add({2, plans + id, core::Decimal(500), core::Decimal(0), id, "HP", 1});
            receipts.add({plans * kReceipts + id, 2, kFirstSaleDay.addMonths(3), 2, "HP", id, 0, core::Decimal(50),
                          core::Decimal(20), core::Decimal(10), core::Decimal(700), 0});
            for (int kind = 0; kind <= 3; ++kind)
                adjustments.add({2, id * 4 + kind, kFirstSaleDay.addMonths(4), kind, "HP", id, core::Decimal(100 + 10 * kind),
                                 2, "HP", id % 40 + 1});
            // His sale's voucher (linked), an opening and a hand-typed line.
            const int opening = 1000 + id;
            vouchers.add({id, "JV", id, 1, kFirstSaleDay});
            vouchers.add({opening, "JV", opening, 1, kFirstSaleDay});
            lines.add({3 * id, id, "03-001-0001", id, core::Decimal(24000)});
            lines.add({3 * id + 1, opening, "03-001-0001", id, core::Decimal(250)});
            lines.add({3 * id + 2, opening, "03-001-0002", id, core::Decimal(-75)});
        }
    }

    using BatchInsert = bench::BatchInsert;
    bench::BenchDatabase database_;
    db::Connection connection_;
};

int customerOf(int turn)
{
    return (turn * 37) % 200 + 1;
}

void debtorBalance(benchmark::State& state, db::Backend backend)
{
    database::DebtorBalances balances(HireTables::of(backend).connection());
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(balances.of(1, "HP", customerOf(++turn)));
}

// The bare sums of what he owes, the fastest bare way: his sales, his
// plans that are active, what his receipts credit him (a sale's own receipt
// less its plan's service charge), his adjustments on either side and the
// lines on the type's customer accounts that no document links to. Without
// his receipts for the spread, which reads them anyway.
class BareSums {
public:
    enum Receipts { WithReceipts, WithoutReceipts };
    BareSums(db::Connection& connection, Receipts receipts)
        : receipts_(receipts), sums_(connection, sql(receipts))
    {
    }
    double of(int location, int id)
    {
        std::vector<db::Value> values;
        for (int part = 0; part < (receipts_ == WithReceipts ? 6 : 5); ++part)
            values.insert(values.end(), {location, "HP", id});
        double total = 0;
        sums_.run(values, [&](const bench::BareRow& row) {
            total = row.number(0) + row.number(1) + row.number(2) - row.number(3) + row.number(4);
            if (receipts_ == WithReceipts)
                total -= row.number(5);
        });
        return total;
    }

private:
    static QString sql(Receipts receipts)
    {
        QString sums = QStringLiteral(
            "SELECT (SELECT SUM(totamt) FROM PSSALEH WHERE LocID = ? AND TypeID = ? AND CustID = ?),"
            " (SELECT SUM(HireAmt) FROM PSINSTLH WHERE LocID = ? AND TypeID = ? AND CustID = ?"
            " AND COALESCE(Inactive, 0) = 0),"
            " (SELECT SUM(CASE WHEN TransType = 2 THEN Amount1 ELSE -Amount1 END) FROM PSADJ"
            " WHERE LocID = ? AND TrTypeID1 = ? AND CustID1 = ? AND TransType IN (0, 1, 2)),"
            " (SELECT SUM(Amount1) FROM PSADJ WHERE LocID2 = ? AND TrTypeID2 = ? AND CustID2 = ? AND TransType = 2),"
            " (SELECT SUM(d.Amount) FROM PSCOLL c JOIN GLTRD d ON d.AccountID IN (c.AccountID, c.AccountIDR)"
            " WHERE c.LocID = ? AND c.TypeID = ? AND d.SubAccID = ?"
            " AND NOT EXISTS (SELECT 1 FROM PSSALEH s WHERE s.LinkDetID = d.DetID)"
            " AND NOT EXISTS (SELECT 1 FROM PSPYRECH l WHERE l.LinkDetID = d.DetID)"
            " AND NOT EXISTS (SELECT 1 FROM PSADJ a WHERE a.LinkDetID = d.DetID))");
        if (receipts == WithReceipts)
            sums += QStringLiteral(
                ", (SELECT SUM(COALESCE(r.TotalAmt, 0) - COALESCE(r.SurchAmt, 0) - COALESCE(r.ServiceChrgs, 0)"
                " + COALESCE(r.Disc, 0) - COALESCE(p.ServiceAmt, 0)) FROM PSPYRECH r LEFT JOIN PSINSTLH p"
                " ON p.LocID = r.LocID AND p.DocNo = CASE WHEN r.DocNo > 0 THEN r.DocNo END"
                " WHERE r.CustLocID = ? AND r.TypeID = ? AND r.CustID = ? AND r.TotalAmt <> 0)");
        return sums;
    }

    Receipts receipts_;
    bench::BareStatement sums_;
};

// The bare sums give every balance, of the runs' customers and of the
// other kinds, or the comparison means nothing.
void checkBareSums(db::Connection& connection)
{
    database::DebtorBalances balances(connection);
    BareSums sums(connection, BareSums::WithReceipts);
    for (const int location : {1, 2})
        for (int id = 1; id <= 200; ++id) {
            const double balance = double(balances.of(location, "HP", id).units()) / 10000;
            if (std::abs(sums.of(location, id) - balance) > 0.005)
                throw std::runtime_error("the bare sums miss a customer's balance");
        }
}

void bareSums(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = HireTables::of(backend).connection();
    // Once a back end: the function runs again for every repetition.
    static std::set<db::Backend> checked;
    if (checked.insert(backend).second)
        checkBareSums(connection);
    BareSums sums(connection, BareSums::WithReceipts);
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sums.of(1, customerOf(++turn)));
}

void clearInstallments(benchmark::State& state, db::Backend backend)
{
    database::InstallmentClearer clearer(HireTables::of(backend).connection());
    int turn = 0;
    for (auto _ : state)
        clearer.clear(1, customerOf(++turn));
}

void orderedRead(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = HireTables::of(backend).connection();
    bench::BareStatement instalments(
        connection, "SELECT d.DocID, d.InsNo, d.InsAmt, d.RecAmt, d.RecID, d.RedDate FROM PSINSTLH h"
                    " CROSS JOIN PSINSTLD d WHERE d.LocID = h.LocID AND d.DocID = h.DocNo"
                    " AND h.LocID = ? AND h.CustID = ? AND h.TypeID = ? ORDER BY d.dueDate, d.DocID, d.InsNo");
    bench::BareStatement receipts(
        connection, "SELECT r.RecID, r.DocDate, COALESCE(r.TotalAmt, 0) - COALESCE(r.SurchAmt, 0)"
                    " - COALESCE(r.ServiceChrgs, 0) + COALESCE(r.Disc, 0) - COALESCE(p.ServiceAmt, 0)"
                    " FROM PSPYRECH r LEFT JOIN PSINSTLH p ON p.LocID = r.LocID"
                    " AND p.DocNo = CASE WHEN r.DocNo > 0 THEN r.DocNo END"
                    " WHERE r.CustLocID = ? AND r.TypeID = ? AND r.CustID = ? AND r.TotalAmt <> 0"
                    " ORDER BY r.DocDate, r.RecID");
    BareSums sums(connection, BareSums::WithoutReceipts);
    int turn = 0;
    for (auto _ : state) {
        const int id = customerOf(++turn);
        double total = sums.of(1, id);
        instalments.run({1, id, "HP"}, [&](const bench::BareRow& row) { total += row.number(2); });
        receipts.run({1, "HP", id}, [&](const bench::BareRow& row) { total += row.number(2); });
        benchmark::DoNotOptimize(total);
    }
}

// Every location and customer of the running plans, spread again.
void repairAll(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = HireTables::of(backend).connection();
    for (auto _ : state) {
        db::Transaction transaction(connection);
        benchmark::DoNotOptimize(database::RepairInstallments(connection));
        transaction.commit();
    }
}

// All instalments of running plans and all receipts, each in customer order,
// kept on the connection's own handle.
void twoOrderedScans(benchmark::State& state, db::Backend backend)
{
    db::Connection& connection = HireTables::of(backend).connection();
    bench::BareStatement instalments(
        connection, "SELECT h.LocID, h.CustID, h.TypeID, d.InsAmt, d.RecAmt, d.RecID FROM PSINSTLH h"
                    " JOIN PSINSTLD d ON d.LocID = h.LocID AND d.DocID = h.DocNo"
                    " WHERE COALESCE(h.Inactive, 0) = 0 ORDER BY h.LocID, h.CustID, h.TypeID, d.dueDate, d.DocID,"
                    " d.InsNo");
    bench::BareStatement receipts(connection, "SELECT CustLocID, CustID, TypeID, RecID, DocDate, TotalAmt FROM PSPYRECH"
                                              " ORDER BY CustLocID, CustID, TypeID, DocDate, RecID");
    for (auto _ : state) {
        double total = 0;
        instalments.run({}, [&](const bench::BareRow& row) { total += row.number(3) - row.number(4); });
        receipts.run({}, [&](const bench::BareRow& row) { total += row.number(5); });
        benchmark::DoNotOptimize(total);
    }
}

const bool kCustomerBalanceRegistered = [] {
    for (const db::Backend backend : bench::backends()) {
        const std::string at = std::string("/") + bench::backendName(backend);
        const std::string of = std::string(" (") + bench::backendName(backend) + ", one of the hire customers)";
        const auto add = [&](const char* name, auto function) {
            benchmark::RegisterBenchmark((name + at).c_str(), function, backend)->Unit(benchmark::kMicrosecond);
        };
        add("DebtorBalance", debtorBalance);
        add("DebtorBareSums", bareSums);
        add("ClearInstallments", clearInstallments);
        add("InstalmentsOrderedRead", orderedRead);
        bench::addComparison({"DebtorBalance / the bare sums" + of, "DebtorBalance" + at, "DebtorBareSums" + at, 1.5});
        bench::addComparison({"ClearInstallments / the bare sums and ordered read" + of, "ClearInstallments" + at,
                              "InstalmentsOrderedRead" + at, 2.0});
        for (const auto& [name, function] : {std::pair{"InstalmentRepairAll", &repairAll},
                                             std::pair{"InstalmentTwoOrderedScans", &twoOrderedScans}})
            benchmark::RegisterBenchmark((name + at).c_str(), function, backend)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        bench::addComparison({std::string("The instalment repair of all / two ordered scans (") +
                                  bench::backendName(backend) + ")",
                              "InstalmentRepairAll" + at, "InstalmentTwoOrderedScans" + at, 3.0});
    }
    return true;
}();

}  // namespace

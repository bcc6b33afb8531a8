#include "database/customer_ledger.h"

#include "database/clear_installments.h"
#include "database/instalment_repair.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

namespace {

// Two locations; number 3 is a customer under "HP" and under "CR" at
// location 1 and another at location 2. Payments fall short, reach exactly
// and exceed what the plans carry; a returned sale's plan is inactive; one
// customer's changed rows take more than one statement.
class InstalmentRepairTest : public testsupport::CustomerLedgerTest {
protected:
    void SetUp() override
    {
        CustomerLedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 3 under "HP" at 1: two plans falling due out of plan order, partly paid.
        sale(1, 20, "HP", 3, "1200");
        plan(1, 20, "HP", 3, {.bill = "1200", .advance = "200", .hire = "300"});
        instalment(1, 20, 1, QDate(2026, 2, 1), "400");
        instalment(1, 20, 2, QDate(2026, 4, 1), "450");
        instalment(1, 20, 3, QDate(2026, 6, 1), "450");
        sale(1, 21, "HP", 3, "500");
        plan(1, 21, "HP", 3, {.bill = "500", .advance = "100", .hire = "0"});
        instalment(1, 21, 1, QDate(2026, 3, 1), "400");
        receipt(1, 1, "HP", 3, {.total = "200", .saleNo = 20, .date = QDate(2026, 1, 5)});
        receipt(1, 2, "HP", 3, {.total = "100", .saleNo = 21, .date = QDate(2026, 1, 5)});
        receipt(1, 3, "HP", 3, {.total = "400", .date = QDate(2026, 2, 1)});
        receipt(1, 4, "HP", 3, {.total = "250", .surcharge = "20", .discount = "5", .date = QDate(2026, 3, 10)});
        adjustment(1, 0, "HP", 3, "30");
        // His returned sale's plan keeps what it had.
        sale(1, 40, "HP", 3, "900");
        sale(1, 41, "HP", 3, "-900");
        plan(1, 40, "HP", 3, {.bill = "900", .advance = "0", .hire = "100", .inactive = true});
        instalment(1, 40, 1, QDate(2026, 1, 20), "900");

        // 3 under "CR" at 1 pays more than his plan carries.
        sale(1, 30, "CR", 3, "600");
        plan(1, 30, "CR", 3, {.bill = "600", .advance = "0", .hire = "0"});
        instalment(1, 30, 1, QDate(2026, 1, 15), "300");
        instalment(1, 30, 2, QDate(2026, 2, 15), "300");
        receipt(1, 5, "CR", 3, {.total = "500", .date = QDate(2026, 1, 15)});
        receipt(1, 6, "CR", 3, {.total = "250", .date = QDate(2026, 2, 20)});

        // 5 under "HP" at 1 pays his plan exactly, partly through an opening balance.
        sale(1, 50, "HP", 5, "800");
        plan(1, 50, "HP", 5, {.bill = "800", .advance = "0", .hire = "200"});
        instalment(1, 50, 1, QDate(2026, 2, 10), "500");
        instalment(1, 50, 2, QDate(2026, 3, 10), "500");
        receipt(1, 7, "HP", 5, {.total = "700", .date = QDate(2026, 2, 10)});
        voucherLine(1000000001, kControl, 5, "-300");

        // 3 under "HP" at 2 is someone else: one receipt at his location.
        sale(2, 20, "HP", 3, "1000");
        plan(2, 20, "HP", 3, {.bill = "1000", .advance = "0", .hire = "0"});
        instalment(2, 20, 1, QDate(2026, 2, 1), "500");
        instalment(2, 20, 2, QDate(2026, 3, 1), "500");
        receipt(2, 1, "HP", 3, {.total = "650", .date = QDate(2026, 2, 5)});
        // 7 under "HP" at 2 has paid nothing.
        sale(2, 70, "HP", 7, "400");
        plan(2, 70, "HP", 7, {.bill = "400", .advance = "0", .hire = "0"});
        instalment(2, 70, 1, QDate(2026, 2, 1), "400");
        // 8 under "HP" at 2 has paid more instalments than one statement writes.
        sale(2, 80, "HP", 8, "300");
        plan(2, 80, "HP", 8, {.bill = "300", .advance = "0", .hire = "0"});
        for (int n = 1; n <= 300; ++n)
            instalment(2, 80, n, QDate(2026, 1, 1).addDays(n), "1");
        receipt(2, 2, "HP", 8, {.total = "280", .date = QDate(2026, 1, 2)});
    }

    // What earlier runs left: zero everywhere, a few rows wrong or NULL.
    void stale()
    {
        run("UPDATE PSINSTLD SET RecAmt = 0, RecID = NULL, RedDate = NULL");
        run("UPDATE PSINSTLD SET RecAmt = 77, RecID = 9, RedDate = ? WHERE LocID = 1 AND DocID IN (20, 40)",
            {QDate(2026, 1, 9)});
        run("UPDATE PSINSTLD SET RecAmt = NULL WHERE LocID = 2 AND DocID = 70");
    }

    void clearEachCustomer()
    {
        db::Query pairs(connection(), "SELECT DISTINCT LocID, CustID FROM PSINSTLHV");
        pairs.exec();
        std::vector<std::pair<std::int64_t, std::int64_t>> customers;
        while (pairs.next())
            customers.emplace_back(pairs.integer("LocID"), pairs.integer("CustID"));
        for (const auto& [location, customer] : customers)
            database::ClearInstallments(connection(), location, customer);
    }

    struct Stored {
        std::optional<core::Decimal> received;
        std::optional<std::int64_t> recId;
        QDate date;
        bool operator==(const Stored&) const = default;
    };
    using Rows = std::map<Instalment, Stored>;
    Rows rows()
    {
        Rows all;
        db::Query read(connection(), "SELECT LocID, DocID, InsNo, RecAmt, RecID, RedDate FROM PSINSTLD");
        read.exec();
        while (read.next())
            all[{int(read.integer("LocID")), int(read.integer("DocID")), int(read.integer("InsNo"))}] = {
                read.isNull("RecAmt") ? std::nullopt : std::optional(read.decimal("RecAmt")),
                read.isNull("RecID") ? std::nullopt : std::optional(read.integer("RecID")), read.date("RedDate")};
        return all;
    }
    static std::set<Instalment> differing(const Rows& from, const Rows& to)
    {
        std::set<Instalment> keys;
        for (const auto& [key, stored] : from)
            if (!(to.at(key) == stored))
                keys.insert(key);
        return keys;
    }
};

TEST_P(InstalmentRepairTest, GivesTheRowsOfClearingEachCustomer)
{
    stale();
    const Rows before = rows();
    clearEachCustomer();
    const Rows cleared = rows();
    const std::set<Instalment> changed = differing(before, cleared);
    ASSERT_FALSE(changed.empty());
    // The inactive plan stays, customers paying too little, exactly and too much are spread.
    EXPECT_EQ(cleared.at({1, 40, 1}), before.at({1, 40, 1}));
    EXPECT_EQ(cleared.at({1, 30, 2}).received, money("450"));
    EXPECT_EQ(cleared.at({1, 50, 2}).received, money("500"));
    EXPECT_EQ(cleared.at({2, 20, 2}).received, money("150"));
    EXPECT_EQ(cleared.at({2, 80, 280}).received, money("1"));
    EXPECT_EQ(cleared.at({2, 80, 281}).received, money("0"));

    stale();
    watchUpdates();
    EXPECT_EQ(database::RepairInstallments(connection()), int(changed.size()));
    EXPECT_EQ(rows(), cleared);
    EXPECT_EQ(touched(), changed);

    run("DELETE FROM Touched");
    EXPECT_EQ(database::RepairInstallments(connection()), 0);
    EXPECT_TRUE(touched().empty());
}

TEST_P(InstalmentRepairTest, OfOneLocationLeavesTheOthers)
{
    stale();
    const Rows before = rows();
    clearEachCustomer();
    const Rows cleared = rows();

    stale();
    database::RepairInstallments(connection(), 2);
    for (const auto& [key, stored] : rows()) {
        SCOPED_TRACE(testing::Message() << std::get<0>(key) << "/" << std::get<1>(key) << "/" << std::get<2>(key));
        EXPECT_EQ(stored, std::get<0>(key) == 2 ? cleared.at(key) : before.at(key));
    }
}

KESTRIX_BOTH_BACKENDS(InstalmentRepairTest);

}  // namespace

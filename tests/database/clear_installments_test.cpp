#include "database/customer_ledger.h"

#include "database/clear_installments.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Customer 3 of "HP" at location 1: two plans carrying 1300 and 400, whose
// instalments fall due out of plan order, and the advances paid by the
// sales' own receipts (300, which the plans do not carry).
class ClearInstallmentsTest : public testsupport::CustomerLedgerTest {
protected:
    void SetUp() override
    {
        CustomerLedgerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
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

        // The same number under "CR" is another customer, paying nothing.
        sale(1, 30, "CR", 3, "300");
        plan(1, 30, "CR", 3, {.bill = "300", .advance = "0", .hire = "0"});
        instalment(1, 30, 1, QDate(2026, 1, 15), "300");

        // A returned sale's plan keeps what it had.
        sale(1, 40, "HP", 3, "900");
        sale(1, 41, "HP", 3, "-900");
        plan(1, 40, "HP", 3, {.bill = "900", .advance = "0", .hire = "100", .inactive = true});
        instalment(1, 40, 1, QDate(2026, 1, 20), "900");
        run("UPDATE PSINSTLD SET RecAmt = 77 WHERE DocID = 40");
    }

    void clear() { database::ClearInstallments(connection(), 1, 3); }

    struct Row {
        int plan;
        int insNo;
        const char* received;
        std::optional<int> recId;
        QDate date;
    };
    void expectRows(std::initializer_list<Row> rows)
    {
        db::Query stored(connection(), "SELECT RecAmt, RecID, RedDate FROM PSINSTLD WHERE LocID = 1 AND DocID = ? AND InsNo = ?");
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.plan << "/" << row.insNo);
            stored.exec({row.plan, row.insNo});
            ASSERT_TRUE(stored.next());
            EXPECT_EQ(stored.decimal("RecAmt"), money(row.received));
            EXPECT_EQ(stored.isNull("RecID") ? std::nullopt : std::optional<int>(stored.integer("RecID")), row.recId);
            EXPECT_EQ(stored.date("RedDate"), row.date);
        }
    }

};

TEST_P(ClearInstallmentsTest, SpreadsWhatHePaidByDueDate)
{
    // Nothing beyond the advances: stale amounts go back to 0.
    run("UPDATE PSINSTLD SET RecAmt = 100, RecID = 9, RedDate = ? WHERE DocID = 20 AND InsNo = 2", {QDate(2026, 1, 9)});
    clear();
    expectRows({{20, 1, "0", {}, {}}, {21, 1, "0", {}, {}}, {20, 2, "0", {}, {}}, {20, 3, "0", {}, {}},
                {30, 1, "0", {}, {}}, {40, 1, "77", {}, {}}});

    // 650 paid: the first due in full, the next in part, each from the
    // receipt whose money reached it.
    receipt(1, 3, "HP", 3, {.total = "400", .date = QDate(2026, 2, 1)});
    receipt(1, 4, "HP", 3, {.total = "250", .date = QDate(2026, 3, 10)});
    clear();
    expectRows({{20, 1, "400", 3, QDate(2026, 2, 1)},
                {21, 1, "250", 4, QDate(2026, 3, 10)},
                {20, 2, "0", {}, {}},
                {20, 3, "0", {}, {}},
                {30, 1, "0", {}, {}},
                {40, 1, "77", {}, {}}});

    // Surcharge and service charges pay no instalment; a discount does.
    receipt(1, 5, "HP", 3, {.total = "200", .surcharge = "30", .service = "20", .discount = "10", .date = QDate(2026, 4, 2)});
    clear();
    expectRows({{21, 1, "400", 5, QDate(2026, 4, 2)}, {20, 2, "10", 5, QDate(2026, 4, 2)}});

    // More than the plans carry: the rest lies on the last instalment.
    receipt(1, 6, "HP", 3, {.total = "2000", .date = QDate(2026, 5, 1)});
    clear();
    expectRows({{20, 1, "400", 3, QDate(2026, 2, 1)},
                {21, 1, "400", 5, QDate(2026, 4, 2)},
                {20, 2, "450", 6, QDate(2026, 5, 1)},
                {20, 3, "1560", 6, QDate(2026, 5, 1)},
                {30, 1, "0", {}, {}},
                {40, 1, "77", {}, {}}});
}

TEST_P(ClearInstallmentsTest, WritesOnlyTheRowsThatChange)
{
    receipt(1, 3, "HP", 3, {.total = "400", .date = QDate(2026, 2, 1)});
    receipt(1, 4, "HP", 3, {.total = "250", .date = QDate(2026, 3, 10)});
    clear();
    watchUpdates();
    clear();
    EXPECT_TRUE(touched().empty());

    receipt(1, 5, "HP", 3, {.total = "50", .date = QDate(2026, 3, 20)});
    clear();
    EXPECT_EQ(touched(), (std::set<Instalment>{{1, 21, 1}}));
    expectRows({{21, 1, "300", 5, QDate(2026, 3, 20)}});
}

TEST_P(ClearInstallmentsTest, APlanWithoutInstalmentsStillCarriesForItsType)
{
    // Plan 22, typed in other letters and without instalments (nor a sale),
    // adds its 600 to what his "HP" plans carry: 1000 paid, not 400.
    plan(1, 22, "hp", 3, {.bill = "600", .advance = "0", .hire = "0"});
    receipt(1, 3, "HP", 3, {.total = "400", .date = QDate(2026, 2, 1)});
    clear();
    expectRows({{20, 1, "400", 3, QDate(2026, 2, 1)},
                {21, 1, "400", 3, QDate(2026, 2, 1)},
                {20, 2, "200", {}, {}},
                {20, 3, "0", {}, {}},
                {30, 1, "0", {}, {}}});
}

TEST_P(ClearInstallmentsTest, TheViewShowsTheInstalmentsOfRunningPlans)
{
    receipt(1, 3, "HP", 3, {.total = "400", .date = QDate(2026, 2, 1)});
    clear();
    db::Query view(connection(),
                   "SELECT DocNo, InsNo, DueDate, BillAmt, Advance, HireAmt, InsAmt, RecAmt, RecID, RedDate FROM PSINSTLHV"
                   " WHERE LocID = 1 AND TypeID = 'hp' AND CustID = 3 ORDER BY DueDate, DocNo, InsNo");
    view.exec();
    std::vector<std::pair<int, int>> rows;
    while (view.next())
        rows.push_back({int(view.integer("DocNo")), int(view.integer("InsNo"))});
    // The returned sale's plan 40 draws nothing.
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{20, 1}, {21, 1}, {20, 2}, {20, 3}}));

    view.exec();
    ASSERT_TRUE(view.next());
    EXPECT_EQ(view.date("DueDate"), QDate(2026, 2, 1));
    EXPECT_EQ(view.decimal("BillAmt"), money("1200"));
    EXPECT_EQ(view.decimal("Advance"), money("200"));
    EXPECT_EQ(view.decimal("HireAmt"), money("300"));
    EXPECT_EQ(view.decimal("InsAmt"), money("400"));
    EXPECT_EQ(view.decimal("RecAmt"), money("400"));
    EXPECT_EQ(view.integer("RecID"), 3);
    EXPECT_EQ(view.date("RedDate"), QDate(2026, 2, 1));
}

KESTRIX_BOTH_BACKENDS(ClearInstallmentsTest);

}  // namespace

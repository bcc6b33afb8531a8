/*
 * Runs the cost repair over small ledgers and checks the rates and amounts it writes back to the
 * issue lines. Each test writes its documents through LedgerDocuments, runs the repair and, where
 * it checks rates, reads single lines back by the keys the writing calls returned. The documents
 * go in through the fixture's connection while the repair is given only the connection string, so
 * the rows must be in the database before it starts. Expected figures come from a running quantity
 * and value per item, carried forward in date order. The last tests cover failure, stopping and
 * progress.
 */
#include "support/ledger_documents.h"
#include "support/backend_fixture.h"

#include "core/error.h"
#include "costing/repair/cost_repair.h"
#include "platform/db/query.h"
#include "support/decimal_literal.h"

#include <QDate>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using core::Decimal;
using costing::CostRepair;
using costing::CostRepairFilter;
using testsupport::LedgerDocuments;


// The failure and stop tests rely on kItemA being repaired before kItemB.
const QString kItemA = "01-01-01-0001";
const QString kItemB = "01-01-01-0002";
const QString kProduct = "02-01-01-0001";
// Documents are dated from kDay to 40 days later, 11 May 2024, so the year set in filter() covers
// them all and a test must narrow the range to leave one out.
const QDate kDay(2024, 4, 1);

class CostRepairTest : public testsupport::CompanyDatabaseTest {
protected:
    struct Line {
        Decimal cost, amount;
    };

    // Reads one line's rate and amount under common names, whatever the table calls them.
    // Identifiers cannot be bound in SQL, so they go into the text and only the key is a
    // parameter. A missing row fails the test but returns a default Line, so the remaining checks
    // still run.
    Line line(const QString& table, const QString& costColumn, const QString& amountColumn, std::int64_t key,
              const QString& keyColumn = "DetID")
    {
        db::Query query(connection(), QString("SELECT %1 AS cost, %2 AS amount FROM %3 WHERE %4 = ?")
                                          .arg(costColumn, amountColumn, table, keyColumn));
        query.exec({key});
        if (!query.next()) {
            ADD_FAILURE() << "no line " << key << " in " << table.toStdString();
            return {};
        }
        return {query.decimal("cost"), query.decimal("amount")};
    }

    Line consumption(std::int64_t key) { return line("ICCNSD", "Cost", "Amount", key); }

    CostRepairFilter filter() const
    {
        // Fields not set here keep their defaults, under which consumptions, sales, vendor returns
        // and transfers are all repaired, as the first test shows.
        CostRepairFilter f;
        f.fromDate = QDate(2024, 1, 1);
        f.toDate = QDate(2024, 12, 31);
        f.locId = 1;
        return f;
    }

    CostRepair::Result repair(const CostRepairFilter& f, const CostRepair::StopRequested& stop = {})
    {
        return CostRepair(connectionString()).run(f, {}, stop);
    }
};

TEST_P(CostRepairTest, IssuesGetTheRunningAverageOfWhatCameBefore)
{
    LedgerDocuments d(connection());
    d.receipt(1, 1, kDay, kItemA, dec("10"), dec("1"), dec("5"));
    const auto consumed = d.consumption(1, 1, kDay.addDays(1), kItemA, dec("4"), dec("1"), dec("1"));
    const auto sold = d.sale(1, 1, kDay.addDays(2), kItemA, dec("2"), dec("1"), dec("1"));
    // 10 - 4 - 2 leaves 4 units; the returned unit comes back in at the running rate, hence an
    // amount of -5 and 5 units in stock.
    const auto returned = d.sale(1, 2, kDay.addDays(3), kItemA, dec("-1"), dec("1"), dec("1"));
    // One unit with conversion 12 takes 12 stock units. The cost stays per stock unit, 5, and the
    // amount is 12 * 5 = 60.
    const auto toVendor = d.purchaseReturn(1, 1, kDay.addDays(3), kItemA, dec("1"), dec("12"), dec("1"));
    const auto moved = d.transfer(1, 2, 1, kDay.addDays(4), kItemA, dec("1"), dec("1"), dec("1"));
    d.receipt(1, 2, kDay.addDays(5), kItemA, dec("3"), dec("1"), dec("7"));
    // With the day's receipt of 3 at 7 counted first the stock is still -5, so the rate expected
    // is that receipt's 7.
    const auto consumedLate = d.consumption(1, 2, kDay.addDays(5), kItemA, dec("1"), dec("1"), dec("1"));
    // Set beforehand so that the sum of 0 at the end shows the run cleared the flag.
    run("UPDATE ICCNSH SET Posted = 1");

    const CostRepair::Result result = repair(filter());
    EXPECT_EQ(result.items, 1);
    // The six issues count as rewritten, the two receipts do not.
    EXPECT_EQ(result.linesRewritten, 6);
    const struct {
        const char* name;
        Line got, expected;
    } cases[] = {
        {"consumption", consumption(consumed), {dec("5"), dec("20")}},
        {"sale", line("PSSALED", "Cost", "CostAmt", sold), {dec("5"), dec("10")}},
        {"sale return", line("PSSALED", "Cost", "CostAmt", returned), {dec("5"), dec("-5")}},
        {"return to vendor in dozens", line("ICRETD", "Cost", "CostAmt", toVendor), {dec("5"), dec("60")}},
        // 5 - 12 = -7 units left: the last receipt's rate
        {"transfer out below zero", line("ICTRAND", "Cost", "Amount", moved), {dec("5"), dec("5")}},
        // the day's receipt comes first: (-40 + 21) / (-8 + 3)
        {"consumption after a receipt of its day", consumption(consumedLate), {dec("7"), dec("7")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.cost, c.expected.cost);
        EXPECT_EQ(c.got.amount, c.expected.amount);
    }
    EXPECT_EQ(value("SELECT SUM(Posted) FROM ICCNSH").toInt(), 0);
}

TEST_P(CostRepairTest, RowsOutsideTheChoicesAreKeptButCountInTheAverage)
{
    LedgerDocuments d(connection());
    d.receipt(1, 1, kDay, kItemA, dec("10"), dec("1"), dec("5"));
    const auto early = d.consumption(1, 1, kDay.addDays(1), kItemA, dec("5"), dec("1"), dec("2"));  // value 40 left
    // The trailing 1 sets this line apart as one the repair keeps. Its own amount of 10 still
    // leaves the stock, giving a value of 30 over 4 units.
    const auto adjusted = d.consumption(1, 2, kDay.addDays(2), kItemA, dec("1"), dec("1"), dec("10"), 1);
    // Kept because f.sales is off; its 6 brings the value down to 24 over 3 units, from which the
    // next consumption gets its 8.
    const auto unticked = d.sale(1, 1, kDay.addDays(3), kItemA, dec("1"), dec("1"), dec("6"));
    const auto repaired = d.consumption(1, 3, kDay.addDays(4), kItemA, dec("1"), dec("1"), dec("1"));
    const auto late = d.consumption(1, 4, kDay.addDays(40), kItemA, dec("1"), dec("1"), dec("1"));
    CostRepairFilter f = filter();
    // The range runs from day 2 to day 30, so the consumptions of day 1 and day 40 lie on either
    // side of it and keep their old rates.
    f.fromDate = kDay.addDays(2);
    f.toDate = kDay.addDays(30);
    f.sales = false;
    repair(f);
    EXPECT_EQ(consumption(early).amount, dec("10"));
    EXPECT_EQ(consumption(adjusted).amount, dec("10"));
    EXPECT_EQ(line("PSSALED", "Cost", "CostAmt", unticked).amount, dec("6"));
    // (50 - 10 - 10 - 6) / 3
    EXPECT_EQ(consumption(repaired).cost, dec("8"));
    EXPECT_EQ(consumption(late).cost, dec("1"));
}

TEST_P(CostRepairTest, RatesHaveFourPlacesAndAReceiptOfNoQuantityKeepsTheLastRate)
{
    LedgerDocuments d(connection());
    // An amount of 1 over 3 units gives 0.3333 at four places. Issuing all 3 takes 0.9999, so
    // 0.0001 of value remains with no units behind it.
    d.receiptAmount(1, 1, kDay, kItemA, dec("3"), dec("1"), dec("0.3333"), dec("1"));
    const auto third = d.consumption(1, 1, kDay, kItemA, dec("3"), dec("1"), dec("0"));
    // This receipt brings value without units, and its own rate of 0 must not replace 0.3333 as
    // the last rate.
    d.receiptAmount(1, 2, kDay.addDays(1), kItemA, dec("0"), dec("1"), dec("0"), dec("6"));
    const auto afterZero = d.consumption(1, 2, kDay.addDays(2), kItemA, dec("1"), dec("1"), dec("0"));
    repair(filter());
    EXPECT_EQ(consumption(third).cost, dec("0.3333"));
    EXPECT_EQ(consumption(third).amount, dec("0.9999"));
    // running value 1 - 0.9999 + 6 over 0 units: the last receipt rate stands
    EXPECT_EQ(consumption(afterZero).cost, dec("0.3333"));
}

TEST_P(CostRepairTest, AnAssemblyShareItsRawMaterialsAgainAmongItsProducts)
{
    LedgerDocuments d(connection());
    d.receipt(1, 1, kDay, kItemA, dec("10"), dec("1"), dec("2"));
    // Kind 9 is the raw material: 3 units at the repaired rate of 2 make the 6 that the products
    // have to share.
    const auto material = d.assembly(1, 1, kDay.addDays(1), 9, kItemA, dec("3"), dec("1"), dec("0"), dec("0"));
    // The 6 splits into 4 and 2, which fits both the quantities 2 to 1 and the old amounts 18 to
    // 9. The line of kind 8 takes no share.
    const auto big = d.assembly(1, 1, kDay.addDays(1), 7, kProduct, dec("2"), dec("1"), dec("9"), dec("18"));
    const auto small = d.assembly(1, 1, kDay.addDays(1), 7, "02-01-01-0002", dec("1"), dec("1"), dec("9"), dec("9"));
    const auto waste = d.assembly(1, 1, kDay.addDays(1), 8, "02-01-01-0003", dec("1"), dec("1"), dec("0"), dec("0"));
    repair(filter());
    const auto assemblyLine = [&](std::int64_t key) { return line("ICASMD", "Rate", "Amount", key, "DetailID"); };
    EXPECT_EQ(assemblyLine(material).cost, dec("2"));
    EXPECT_EQ(assemblyLine(material).amount, dec("6"));
    EXPECT_EQ(assemblyLine(big).amount, dec("4"));
    EXPECT_EQ(assemblyLine(big).cost, dec("2"));
    EXPECT_EQ(assemblyLine(small).amount, dec("2"));
    EXPECT_EQ(assemblyLine(waste).amount, dec("0"));
    EXPECT_EQ(value("SELECT Posted FROM ICASMH").toInt(), 0);
}

TEST_P(CostRepairTest, AFailureRollsItsItemBackAndNamesItAndItsDocument)
{
    LedgerDocuments d(connection());
    for (const QString& item : {kItemA, kItemB})
        d.receipt(1, item == kItemA ? 1 : 2, kDay, item, dec("10"), dec("1"), dec("5"));
    const auto repairedA = d.consumption(1, 1, kDay.addDays(1), kItemA, dec("1"), dec("1"), dec("1"));
    // Repaired before the failing line of the same item, so its old rate of 1 afterwards shows
    // that the rollback covers the whole item.
    const auto firstB = d.consumption(1, 2, kDay.addDays(1), kItemB, dec("1"), dec("1"), dec("1"));
    d.consumption(1, 3, kDay.addDays(2), kItemB, dec("1"), dec("1"), dec("1"));
    // The mark picks out consumption 3: the triggers below look at the old row's EngNo and let the
    // other updates through.
    run("UPDATE ICCNSD SET EngNo = 'FAIL' WHERE DocNo = 3");
    if (backend() == db::Backend::SQLite) {
        run("CREATE TRIGGER FailRepair BEFORE UPDATE ON ICCNSD WHEN OLD.EngNo = 'FAIL'"
            " BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    } else {
        // PostgreSQL triggers call a function, so the body cannot stand in the trigger as it does
        // for SQLite.
        run("CREATE FUNCTION FailRepair() RETURNS trigger LANGUAGE plpgsql AS"
            " $body$ BEGIN RAISE EXCEPTION 'injected failure'; END $body$");
        run("CREATE TRIGGER FailRepair BEFORE UPDATE ON ICCNSD FOR EACH ROW WHEN (OLD.EngNo = 'FAIL')"
            " EXECUTE FUNCTION FailRepair()");
    }
    try {
        repair(filter());
        ADD_FAILURE() << "the run reported success";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().contains(kItemB)) << error.description().toStdString();
        EXPECT_TRUE(error.description().contains("Consumption 3")) << error.description().toStdString();
    }
    // The item finished before the failure keeps its new rates.
    EXPECT_EQ(consumption(repairedA).cost, dec("5"));
    EXPECT_EQ(consumption(firstB).cost, dec("1"));
}

TEST_P(CostRepairTest, AStopEndsTheRunAfterTheCurrentItem)
{
    LedgerDocuments d(connection());
    d.receipt(1, 1, kDay, kItemA, dec("10"), dec("1"), dec("5"));
    d.receipt(1, 2, kDay, kItemB, dec("10"), dec("1"), dec("5"));
    const auto a = d.consumption(1, 1, kDay, kItemA, dec("1"), dec("1"), dec("1"));
    const auto b = d.consumption(1, 2, kDay, kItemB, dec("1"), dec("1"), dec("1"));
    int asked = 0;
    // The first question is answered no and later ones yes, so one item is repaired and the second
    // is left at its old rate.
    const CostRepair::Result result = repair(filter(), [&] { return ++asked > 1; });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(consumption(a).cost, dec("5"));
    EXPECT_EQ(consumption(b).cost, dec("1"));
}

// The window hears of the run about a hundred times, however many rows.
TEST_P(CostRepairTest, ProgressIsReportedABoundedNumberOfTimes)
{
    constexpr int kIssues = 600;
    LedgerDocuments d(connection());
    d.receipt(1, 1, kDay, kItemA, dec("1000"), dec("1"), dec("5"));
    d.receipt(1, 2, kDay, kItemB, dec("1000"), dec("1"), dec("5"));
    for (int i = 0; i < kIssues; ++i)
        d.consumption(1, 1, kDay, i % 2 ? kItemA : kItemB, dec("1"), dec("1"), dec("1"));
    std::vector<std::pair<int, int>> reports;
    CostRepair(connectionString()).run(filter(), [&](int done, int total, const QString&) {
        reports.emplace_back(done, total);
    });
    // The total counts the receipts as well as the issues: 600 + 2 = 602.
    const int total = kIssues + 2;
    ASSERT_FALSE(reports.empty());
    EXPECT_LE(reports.size(), 102u);
    EXPECT_GE(reports.size(), 50u);
    EXPECT_EQ(reports.front(), std::make_pair(0, total));
    EXPECT_EQ(reports.back(), std::make_pair(total, total));
    // Each report must be further on than the one before, so the closing report may not repeat the
    // count already given.
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_GT(reports[i].first, reports[i - 1].first);
}

KESTRIX_BOTH_BACKENDS(CostRepairTest);

}  // namespace

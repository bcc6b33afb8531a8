/*
 * Runs incentive schemes over a small fixed set of sales and checks what is counted, what is
 * created and what the inventory ledger costs the created sales at. The fixture stores receipts,
 * six sales and scheme 7, and the tests then save, calculate or remove schemes through the store
 * and read the tables back. Expected numbers depend on that seed data, so a sale or receipt added
 * to it shifts document numbers, totals and costs throughout. Recalculation, deletion and two
 * simultaneous stations are covered as well.
 */
#include "inventory_database_test.h"

#include "core/error.h"
#include "inventory/incentives/demo_incentives.h"
#include "inventory/incentives/incentive_store.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "support/concurrent_stations.h"
#include "support/builders/item.h"

#include <string>
#include <vector>

namespace {

using core::Decimal;
using inventory::IncentiveScheme;
using inventory::IncentiveStore;
using inventory::SchemeDocument;

// Buying the target item earns the source item; the two codes must differ here so that a sale of
// gifts alone does not count for scheme 7.
constexpr const char* kTarget = "01-01-01-0001";
constexpr const char* kSource = "01-01-01-0002";

// Sales of the target item in and around the first quarter, and stock of
// the source item at both locations to cost its issues.
class IncentiveCalculationTest : public InventoryDatabaseTest {
protected:
    void SetUp() override
    {
        InventoryDatabaseTest::SetUp();
        if (IsSkipped())
            return;
        testsupport::Item(kTarget).description("Soap").stockUnit("Pcs").insert(connection());
        testsupport::Item(kSource).description("Gift").stockUnit("Box").insert(connection());
        // Location 1 holds gifts at 2.5 and location 2 at 3, so a wrong location shows up as a
        // wrong rate.
        receipt(1, 1, "2.5");
        receipt(2, 1, "3");
        // The target lines give 2 x 12 + 1 x 1 = 25 units once converted; the line of the source
        // item adds nothing.
        sale(1, 1, "2026-01-10", {{kTarget, "2", "12"}, {kTarget, "1", "1"}, {kSource, "1", "1"}});  // 25 units
        sale(1, 2, "2026-01-15", {{kTarget, "9", "1"}});                                             // below 10
        sale(2, 1, "2026-02-01", {{kTarget, "10", "1"}});
        sale(1, 3, "2026-04-01", {{kTarget, "50", "1"}});  // after the range
        sale(1, 4, "2026-02-02", {{kTarget, "-20", "1"}});  // a return
        sale(1, 5, "2026-02-03", {{kSource, "30", "1"}});  // no target item
        // Ten target units earn two source units. Most tests below calculate this scheme or save
        // over it under the same number.
        IncentiveStore(connection()).save(7, scheme("10", "2"));
    }

    static IncentiveScheme scheme(const char* targetQty, const char* sourceQty)
    {
        return {"Ten soaps, two gifts",   QDate(2026, 1, 1), QDate(2026, 3, 31), kTarget, Decimal::fromText(targetQty),
                kSource, Decimal::fromText(sourceQty)};
    }

    // Receives the source item on a date before every sale, so the stock is there to cost the
    // issues from. With the default quantity each call adds a layer of 100, for example 100 at 2.5
    // with an amount of 250.
    void receipt(int loc, int docNo, const char* rate, int qty = 100)
    {
        run("INSERT INTO ICRECH (LocID, DocNo, DocDate) VALUES (?, ?, ?)", {loc, docNo, QDate(2025, 12, 1)});
        run("INSERT INTO ICRECD (DocNo, LocID, ItemID, Conver, Qty, Rate, Amount, SrNo) VALUES (?, ?, ?, 1, ?, ?, ?, '')",
            {docNo, loc, kSource, qty, Decimal::fromText(rate), Decimal::fromText(rate) * Decimal(qty)});
    }

    struct Line {
        const char* item;
        const char* qty;
        const char* conver;
    };
    // Stores a posted credit-type header and its lines directly. The header total adds up the
    // entered quantities without their conversion, so sale 1/1 has a total of 2 + 1 + 1 = 4
    // although it holds 25 target units.
    void sale(int loc, int docNo, const char* date, const std::vector<Line>& lines)
    {
        Decimal total;
        for (const Line& line : lines)
            total += Decimal::fromText(line.qty);
        run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, TotalQty, Posted) VALUES (?, ?, ?, 'CR', 40, ?, 1)",
            {loc, docNo, QDate::fromString(date, Qt::ISODate), total});
        for (const Line& line : lines)
            run("INSERT INTO PSSALED (LocID, DocNo, ItemID, conver, Qty, Rate, Amount, Cost, CostAmt)"
                " VALUES (?, ?, ?, ?, ?, 1, 1, 0, 0)",
                {loc, docNo, line.item, Decimal::fromText(line.conver), Decimal::fromText(line.qty)});
    }

    // The created sales' issues as the inventory ledger shows them.
    QStringList createdInLedger()
    {
        QStringList rows;
        // The join to ICINCNTQI keeps only sales an incentive run created, and the ordering makes
        // the rows comparable with a fixed list.
        db::Query query(connection(), "SELECT l.LocID, l.DocNo, l.ItemID, l.Qty, l.Rate, l.Amount FROM ICLEDG l"
                                      " JOIN ICINCNTQI i ON i.LocID = l.LocID AND i.DocNo = l.DocNo"
                                      " WHERE l.DocType = 6 ORDER BY l.LocID, l.DocNo");
        query.exec();
        while (query.next())
            rows << QStringList{QString::number(query.integer("LocID")), QString::number(query.integer("DocNo")),
                                query.text("ItemID"), query.decimal("Qty").toPlainString(),
                                query.decimal("Rate").toPlainString(), query.decimal("Amount").toPlainString()}
                        .join(' ');
        return rows;
    }

    int count(const QString& sql) { return value(sql).toInt(); }
};

TEST_P(IncentiveCalculationTest, CountsTheRangesSalesAndCreatesTheEarnedOnesAtCost)
{
    IncentiveStore store(connection());
    const database::IncentiveRun result = store.calculate(7, "clerk");
    // Counted are 1/1, 1/2 and 2/1. Sale 1/2 with 9 units counts but earns nothing, so only two
    // sales are created.
    EXPECT_EQ(result.counted, 3);
    EXPECT_EQ(result.created, 2);
    EXPECT_EQ(store.countedDocuments(7), (std::vector<SchemeDocument>{{1, 1}, {1, 2}, {2, 1}}));
    // New numbers follow the highest one at each location: 5 is the last at location 1 and 1 at
    // location 2, giving 1/6 and 2/2.
    EXPECT_EQ(store.createdDocuments(7), (std::vector<SchemeDocument>{{1, 6}, {2, 2}}));
    // 25 units earn two tens of gifts, 10 units one; at each location's cost.
    EXPECT_EQ(createdInLedger(), (QStringList{"1 6 01-01-01-0002 -4 2.5 -10", "2 2 01-01-01-0002 -2 3 -6"}));
    // Date, type and customer are those of sale 2/1, which earned this one. The amount is zero and
    // the sale is left unposted, unlike the seeded ones.
    db::Query header(connection(), "SELECT DocDate, TypeID, CustID, totamt, Posted, AuditUser FROM PSSALEH"
                                   " WHERE LocID = 2 AND DocNo = 2");
    header.exec();
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.date("DocDate"), QDate(2026, 2, 1));
    EXPECT_EQ(header.text("TypeID"), "CR");
    EXPECT_EQ(header.integer("CustID"), 40);
    EXPECT_TRUE(header.decimal("totamt").isZero());
    EXPECT_EQ(header.integer("Posted"), 0);
    EXPECT_EQ(header.text("AuditUser"), "clerk");
    // The unit is the stock unit of the source item, not that of the target.
    EXPECT_EQ(value("SELECT Unit FROM PSSALED WHERE LocID = 2 AND DocNo = 2").toString(), "Box");
}

TEST_P(IncentiveCalculationTest, ARecalculationReplacesTheFirstResults)
{
    IncentiveStore store(connection());
    store.calculate(7, "clerk");
    // Five units now earn three: 25 units give 5 x 3 = 15, 9 give 1 x 3 = 3 and 10 give 2 x 3 = 6.
    // Sale 1/2 therefore earns something this time.
    store.save(7, scheme("5", "3"));
    const database::IncentiveRun result = store.calculate(7, "clerk");
    EXPECT_EQ(result.counted, 3);
    EXPECT_EQ(result.created, 3);
    // The first run's sales are gone; their numbers are taken again.
    EXPECT_EQ(store.createdDocuments(7), (std::vector<SchemeDocument>{{1, 6}, {1, 7}, {2, 2}}));
    EXPECT_EQ(createdInLedger(), (QStringList{"1 6 01-01-01-0002 -15 2.5 -37.5", "1 7 01-01-01-0002 -3 2.5 -7.5",
                                              "2 2 01-01-01-0002 -6 3 -18"}));
    // Six seeded sales and three created ones; leftovers of the first run would push this to 11.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH"), 9);
}

// A second layer at location 1: the gifts of sale 1/1 empty the first, so
// those of sale 1/2 come from the second, whether the run is the first or
// replaces an earlier one that the cost must no longer count.
TEST_P(IncentiveCalculationTest, EachCreatedSaleIsCostedAfterTheRunsEarlierOnes)
{
    receipt(1, 3, "6");
    IncentiveStore store(connection());
    // Each unit earns four gifts: 25 x 4 = 100 uses up the layer at 2.5, so the 9 x 4 = 36 of the
    // next sale cost 6 each.
    const QStringList fours{"1 6 01-01-01-0002 -100 2.5 -250", "1 7 01-01-01-0002 -36 6 -216",
                            "2 2 01-01-01-0002 -40 3 -120"};
    // Two gifts per unit need 50 + 18 = 68 at location 1, which the first layer of 100 covers, so
    // both sales cost 2.5.
    const QStringList twos{"1 6 01-01-01-0002 -50 2.5 -125", "1 7 01-01-01-0002 -18 2.5 -45",
                           "2 2 01-01-01-0002 -20 3 -60"};
    // The third run repeats the first after a smaller one. If the 68 gifts issued before it still
    // counted, only 32 would remain at 2.5 and the rates would differ.
    const std::pair<const char*, QStringList> runs[] = {{"4", fours}, {"2", twos}, {"4", fours}};
    for (const auto& [sourceQty, expected] : runs) {
        SCOPED_TRACE(sourceQty);
        store.save(7, scheme("1", sourceQty));
        store.calculate(7, "clerk");
        EXPECT_EQ(createdInLedger(), expected);
    }
}

TEST_P(IncentiveCalculationTest, SalesAnotherSchemeCreatedAreNotCounted)
{
    IncentiveStore store(connection());
    // This scheme has the source item on both sides, so the sales created by scheme 7 hold its
    // target item within its dates and would qualify if they were not left out.
    store.save(8, {"Gifts earn gifts", QDate(2026, 1, 1), QDate(2026, 3, 31), kSource, Decimal(1), kSource, Decimal(1)});
    // Has to run before scheme 8, otherwise there would be no created sales to pass over.
    store.calculate(7, "clerk");
    EXPECT_EQ(store.calculate(8, "clerk").counted, 2);  // 1/1 and 1/5, not 1/6 or 2/2
    EXPECT_EQ(store.countedDocuments(8), (std::vector<SchemeDocument>{{1, 1}, {1, 5}}));
}

TEST_P(IncentiveCalculationTest, QuantitiesNotAboveZeroAreRefused)
{
    IncentiveStore store(connection());
    // Gives the scheme results first, so that each refused run can be seen to leave both created
    // sales in place.
    store.calculate(7, "clerk");
    for (const auto& [targetQty, sourceQty] : {std::pair{"0", "2"}, {"10", "0"}, {"-10", "2"}}) {
        // Saving accepts these quantities; the refusal comes from calculate.
        store.save(7, scheme(targetQty, sourceQty));
        EXPECT_THROW(store.calculate(7, "clerk"), core::Error) << targetQty << " " << sourceQty;
        EXPECT_EQ(store.createdDocuments(7).size(), 2u);
    }
    // A number with no stored scheme is an error as well, not an empty run.
    EXPECT_THROW(store.calculate(99, "clerk"), core::Error);
}

TEST_P(IncentiveCalculationTest, DeleteRemovesEachCreatedSaleWholeWithTheScheme)
{
    IncentiveStore store(connection());
    store.calculate(7, "clerk");
    // A ledger entry with two balancing lines, tied to created sale 1/6 below as if it had been
    // posted, so that the delete has accounting rows to take along.
    run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, Posted) VALUES (901, 'SV', 0, 1, 1, ?, 1)",
        {QDate(2026, 1, 10)});
    run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Amount) VALUES (1, 901, '01-001-0001', 0, 10),"
        " (2, 901, '02-001-0001', 0, -10)");
    run("UPDATE PSSALEH SET LinkDetID = 901, Posted = 1 WHERE LocID = 1 AND DocNo = 6");
    store.remove(7);
    EXPECT_FALSE(store.find(7));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH WHERE (LocID = 1 AND DocNo = 6) OR (LocID = 2 AND DocNo = 2)"), 0);
    // The seeded lines of this item have quantities 1 and 30 and stay outside the condition.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALED WHERE ItemID = '01-01-01-0002' AND Qty < 1"), 0);
    // Looks for lines whose header has gone, which the counts by number above would miss.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALED d WHERE NOT EXISTS (SELECT 1 FROM PSSALEH h"
                    " WHERE h.LocID = d.LocID AND h.DocNo = d.DocNo)"),
              0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLTRH") + count("SELECT COUNT(*) FROM GLTRD"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ICINCNTQE") + count("SELECT COUNT(*) FROM ICINCNTQI"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH"), 6);
}

// Two workstations calculating one scheme at once: the second waits for
// the first and replaces its results, never adds to them.
TEST_P(IncentiveCalculationTest, TwoStationsCalculatingOneSchemeDoNotDoubleIt)
{
    // Each station works on its own connection, as one shared by both could not show them
    // competing. The result has one text per station, empty when it did not fail.
    const std::vector<std::string> failures =
        testsupport::runStationsTogether(connectionString(), 2, [](db::Connection& own, int) {
            return [&own] { IncentiveStore(own).calculate(7, "clerk"); };
        });
    EXPECT_EQ(failures, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(IncentiveStore(connection()).createdDocuments(7).size(), 2u);
    // Six seeded sales and one set of two created ones; a run that added to the other would leave
    // ten.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH"), 8);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ICINCNTQE"), 3);
}

TEST_P(IncentiveCalculationTest, TheDemoSchemeIsAddedAndCalculatedOnce)
{
    // Removes scheme 7 so that the demo finds no scheme stored; its own is then expected under
    // number 1.
    run("DELETE FROM ICINCNTQ");
    // Brings every sale to the current date, including 1/3, which lay outside the first quarter.
    // The soap sales 1/1, 1/2, 1/3 and 2/1 then count for the demo.
    run("UPDATE PSSALEH SET DocDate = ?", {QDate::currentDate()});
    // The second round must change nothing, neither adding a scheme nor counting the sales again.
    for (int round = 0; round < 2; ++round)
        inventory::addIncentivesDemo(connection());
    IncentiveStore store(connection());
    ASSERT_TRUE(store.find(1));
    EXPECT_EQ(store.countedDocuments(1).size(), 4u);  // every sale of soap but the return
    EXPECT_EQ(store.createdDocuments(1).size(), 4u);
}

KESTRIX_BOTH_BACKENDS(IncentiveCalculationTest);

}  // namespace

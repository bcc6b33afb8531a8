/*
 * Checks that asking for the stock and cost of many items in one call gives, position by position,
 * what asking for each item alone gives. Two engines work on the same connection: one answers
 * ItemFigures for a whole list, the other answers ItemStock and Cost code by code, and both are
 * set to the same method before each comparison. The first test runs them over a seeded random
 * ledger, the second over a small written one with chosen layers, returns and serial numbers. The
 * tests hold the two ways against each other and state no expected amounts.
 */
#include "support/ledger_documents.h"
#include "support/backend_fixture.h"

#include "costing/item_cost.h"

#include <QDate>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

using common::QvCost_Method;
using core::Decimal;
using testsupport::LedgerDocuments;

// Ledger lines fall on this day and the four after it, 3 to 7 February 2025. Probes draw up to
// five days, so the 8th, later than the whole ledger, can be asked for too.
const QDate kFiguresFirstDay(2025, 2, 3);
const QStringList kFiguresItems{"FAN-1", "LAMP-2", "IRON-3"};

class ItemFiguresTest : public testsupport::CompanyDatabaseTest {
protected:
    // Every kind of line over three items and a few days at locations 1 and 2.
    void writeLedger(std::mt19937& random)
    {
        // The generator comes in by reference, so the draws made here also decide which probes the
        // test draws afterwards.
        LedgerDocuments documents(connection());
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        // The draw starts at 1, so no line has a zero quantity. The sign is turned only at the
        // call that writes a sale return.
        const auto qty = [&] { return Decimal::fromUnits(pick(1, 80) * 2500); };
        // The 1 stands twice, so about half of the lines count in single units and a quarter each
        // in units of 2 and 12.
        const auto conver = [&] { return Decimal(std::array{1, 1, 2, 12}[pick(0, 3)]); };
        const auto cost = [&] { return Decimal::fromUnits(pick(100, 999) * 100); };
        for (int line = 0; line < 90; ++line) {
            const QDate day = kFiguresFirstDay.addDays(pick(0, 4));
            const QString item = kFiguresItems.at(pick(0, 2));
            // Twelve numbers over ninety lines make documents share a number, even across days.
            // Transfers and consumptions take the loop counter instead, so their numbers do not
            // repeat.
            const int number = pick(1, 12);
            // Five of the nine outcomes bring stock into location 1 (two receipts, the transfer
            // from 2, the sale of a negative quantity, the assembly line of kind 7) and four take
            // it out, which favours stock staying on hand.
            switch (pick(0, 8)) {
            case 0:
            case 1: documents.receipt(1, number, day, item, qty(), conver(), cost()); break;
            case 2: documents.purchaseReturn(1, number, day, item, qty(), conver(), cost()); break;
            case 3: documents.transfer(2, 1, line, day, item, qty(), conver(), cost()); break;
            case 4: documents.consumption(1, line, day, item, qty(), conver(), cost()); break;
            case 5: documents.transfer(1, 2, line, day, item, qty(), conver(), cost()); break;
            case 6: documents.sale(1, number, day, item, qty(), conver(), cost()); break;
            case 7: documents.sale(1, number, day, item, -qty(), conver(), cost()); break;
            default: documents.assembly(1, number, day, 7, item, qty(), Decimal(1), cost(), cost()); break;
            }
        }
    }
};

// The figures of several items read at once are those each item's own
// calls give, whatever the method, with codes repeated, written in other
// letters, or naming no item; very many codes take several reads.
TEST_P(ItemFiguresTest, ReadAtOnceTheyAreWhatEachItemsCallsGive)
{
    // The fixed seed gives the same generator sequence on each run. The standard leaves the
    // distribution's algorithm open, so another standard library may build a different ledger from
    // it.
    std::mt19937 random(17);
    writeLedger(random);
    QStringList codes{"FAN-1", "LAMP-2", "fan-1", "IRON-3", "NONE-9", "LAMP-2"};
    QStringList many = codes;
    for (int extra = 0; extra < 300; ++extra)
        many << QString("GONE-%1").arg(extra);
    // A real item closes the list of 6 + 300 + 1 = 307 codes, so the last position has a figure
    // worth comparing.
    many << "IRON-3";
    costing::ItemCost grouped, single;
    for (costing::ItemCost* engine : {&grouped, &single})
        engine->setConnection(connection());
    int stocked = 0;
    for (int probe = 0; probe < 10; ++probe) {
        const QDate day = kFiguresFirstDay.addDays(std::uniform_int_distribution<int>(0, 5)(random));
        // Half of the draws ask as a sale (6), a quarter each as a consumption (4) and a transfer
        // out (5).
        const int tranType = std::array{4, 6, 6, 5}[std::uniform_int_distribution<int>(0, 3)(random)];
        // Sale numbers in the ledger stop at 12, so 13 and 14 ask for a sale that is not there
        // yet, as when a new one is being entered.
        const int docNo = std::uniform_int_distribution<int>(1, 14)(random);
        for (const QvCost_Method method : {QvCost_Method::FIFO, QvCost_Method::LIFO, QvCost_Method::MOVING_AVERAGE}) {
            SCOPED_TRACE(testing::Message() << "method " << int(method) << " day " << day.toString().toStdString()
                                            << " kind " << tranType << " number " << docNo);
            grouped.setCostingMethod(method);
            single.setCostingMethod(method);
            for (const QStringList& asked : {codes, many}) {
                const auto figures = grouped.ItemFigures(day, asked, 1, tranType, docNo);
                ASSERT_EQ(figures.size(), std::size_t(asked.size()));
                // The first six positions cover the repeated code, the other spelling and the
                // unknown item. The last is position 306 in the long list and position 5 again in
                // the short one.
                for (const qsizetype at : std::initializer_list<qsizetype>{0, 1, 2, 3, 4, 5, asked.size() - 1}) {
                    const QString& code = asked.at(at);
                    stocked += figures[at].stock.isZero() ? 0 : 1;
                    EXPECT_EQ(figures[at].stock, single.ItemStock(code, 1, day, tranType, docNo)) << code.toStdString();
                    // The cost may be absent. An empty one is unequal to any plain value, so this
                    // also fails where no cost came back.
                    EXPECT_EQ(figures[at].cost, single.Cost(day, code, 1, tranType, docNo)) << code.toStdString();
                }
            }
        }
    }
    // There are 10 x 3 x 2 x 7 = 420 comparisons, of which the 60 for NONE-9 can have no stock.
    // The bound keeps the test from passing on zeros compared with zeros.
    EXPECT_GT(stocked, 100);
}

// Issues of every kind, a sale and a sale return among them, on the days
// of a small ledger: the figures of many items read at once are each
// item's ItemStock and Cost.
TEST_P(ItemFiguresTest, ManyItemsWalkTheLayersAsEachItemsCost)
{
    const QDate day1 = kFiguresFirstDay, day2 = day1.addDays(1), day3 = day1.addDays(2), day4 = day1.addDays(3);
    LedgerDocuments d(connection());
    // Several layers, two of them on one day, a transfer in, issues between.
    d.receipt(1, 1, day1, "LAYER-1", Decimal(10), Decimal(1), Decimal(5));
    // Four units of 12 make this a layer of 48 stock units, beside the layer of 6 received on the
    // same day.
    d.receipt(1, 2, day2, "LAYER-1", Decimal(4), Decimal(12), Decimal(72));
    d.receipt(1, 3, day2, "LAYER-1", Decimal(6), Decimal(1), Decimal(7));
    d.transfer(2, 1, 1, day3, "LAYER-1", Decimal(5), Decimal(1), Decimal(8));
    // The three issues here and the assembly below take 12 + 30 + 3 + 2 = 47 of the 69 units
    // brought in, so 22 remain. Taken oldest first, that uses up the layer of 10 and cuts into the
    // 48.
    d.consumption(1, 1, day2, "LAYER-1", Decimal(12), Decimal(1), Decimal(5));
    d.consumption(1, 2, day3, "LAYER-1", Decimal(30), Decimal(1), Decimal(6));
    d.transfer(1, 2, 1, day3, "LAYER-1", Decimal(3), Decimal(1), Decimal(6));
    // A sale, its return (a layer of its own) and a return to the vendor.
    d.receipt(1, 4, day1, "BACK-2", Decimal(8), Decimal(1), Decimal(9));
    d.sale(1, 1, day2, "BACK-2", Decimal(6), Decimal(1), Decimal(9));
    d.sale(1, 2, day3, "BACK-2", Decimal(-2), Decimal(1), Decimal(11));
    d.purchaseReturn(1, 1, day3, "BACK-2", Decimal(1), Decimal(1), Decimal(9));
    // Serial numbers: each unit its own receipt line.
    d.receipt(1, 5, day1, "SERIAL-3", Decimal(1), Decimal(1), Decimal(40), "S-1");
    d.receipt(1, 6, day2, "SERIAL-3", Decimal(1), Decimal(1), Decimal(45), "S-2");
    d.transfer(1, 2, 2, day3, "SERIAL-3", Decimal(1), Decimal(1), Decimal(40), "S-1");
    // Stock at another location only; consumed down to nothing here.
    d.receipt(2, 1, day1, "ELSEWHERE-4", Decimal(3), Decimal(1), Decimal(2));
    d.receipt(1, 7, day1, "GONE-5", Decimal(2), Decimal(1), Decimal(3));
    d.consumption(1, 3, day2, "GONE-5", Decimal(2), Decimal(1), Decimal(3));
    // The assembly takes its components as an issue of kind 9.
    d.assembly(1, 1, day3, 9, "LAYER-1", Decimal(2), Decimal(1), Decimal(6), Decimal(12));
    const QStringList codes{"LAYER-1", "BACK-2", "SERIAL-3", "layer-1", "ELSEWHERE-4", "GONE-5", "NO-ITEM",
                            "LAYER-1"};
    costing::ItemCost many, single;
    for (costing::ItemCost* engine : {&many, &single})
        engine->setConnection(connection());
    // Kinds 4, 5, 6 and 9 are asked both with a number the ledger holds and with one it does not:
    // consumption 2 is there, consumption 9 is not. Sale 2 is the return written above.
    const struct Issue {
        int tranType, docNo;
    } issues[] = {{4, 2}, {4, 9}, {5, 1}, {5, 9}, {9, 1}, {9, 5}, {2, 1}, {3, 9}, {6, 1}, {6, 2}, {6, 9}};
    int priced = 0;
    for (const QvCost_Method method : {QvCost_Method::FIFO, QvCost_Method::LIFO, QvCost_Method::MOVING_AVERAGE})
        for (const QDate& day : {day1, day2, day3, day4})
            for (const Issue& issue : issues) {
                SCOPED_TRACE(testing::Message() << "method " << int(method) << " day " << day.toString().toStdString()
                                                << " kind " << issue.tranType << " number " << issue.docNo);
                many.setCostingMethod(method);
                single.setCostingMethod(method);
                const auto figures = many.ItemFigures(day, codes, 1, issue.tranType, issue.docNo);
                ASSERT_EQ(figures.size(), std::size_t(codes.size()));
                for (qsizetype at = 0; at < codes.size(); ++at) {
                    const QString& code = codes.at(at);
                    EXPECT_EQ(figures[at].stock, single.ItemStock(code, 1, day, issue.tranType, issue.docNo))
                        << code.toStdString();
                    // This must stop the test before the next line reads through an empty cost.
                    ASSERT_TRUE(figures[at].cost) << code.toStdString();
                    EXPECT_EQ(*figures[at].cost, single.Cost(day, code, 1, issue.tranType, issue.docNo))
                        << code.toStdString();
                    priced += figures[at].cost->isZero() ? 0 : 1;
                }
            }
    // The loops make 3 x 4 x 11 x 8 = 1056 comparisons. More than 200 must have a cost other than
    // zero, or agreement would say little.
    EXPECT_GT(priced, 200);
}

// TEST_P only defines tests; googletest runs them once the suite is instantiated with its
// parameters.
KESTRIX_BOTH_BACKENDS(ItemFiguresTest);

}  // namespace

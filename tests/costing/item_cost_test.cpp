/*
 * Pins down what the cost engine returns for hand-made ledgers whose figures can be checked on
 * paper. Tests write documents, then price an issue of a given kind, number and date, and often
 * ask for the balance next. ItemBalance takes no date: it uses that of the last Cost call, or
 * today when there was none, so the order of the two calls matters. Some tests move only the date
 * copied onto a line, which makes the engine walk rows instead of days and must not change a
 * result.
 */
#include "support/ledger_documents.h"
#include "support/backend_fixture.h"

#include "core/error.h"
#include "costing/item_cost.h"
#include "platform/db/query.h"
#include "support/decimal_literal.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>

namespace {

using common::QvCost_Method;
using core::Decimal;
using costing::ItemCost;
using testsupport::LedgerDocuments;


const QString kItem = "01-01-01-0001";

class ItemCostTest : public testsupport::CompanyDatabaseTest {
protected:
    // Stops early when the base fixture skipped or failed, because there may then be no database
    // to hand to the documents and the engine.
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        documents_ = std::make_unique<LedgerDocuments>(connection());
        engine_.setConnection(connection());
    }

    void TearDown() override
    {
        // Closes the engine's own connection before the database goes.
        if (!IsSkipped() && !HasFatalFailure())
            engine_.setConnection(connection());
        CompanyDatabaseTest::TearDown();
    }

    LedgerDocuments& documents() { return *documents_; }
    ItemCost& engine() { return engine_; }

    // Prices at location 1 and also sets the day for a following ItemBalance call. Kinds used in
    // these tests are 4 for a consumption, 5 for a transfer out and 6 for a sale.
    Decimal cost(QvCost_Method method, QDate date, int tranType, int docNo)
    {
        engine_.setCostingMethod(method);
        return engine_.Cost(date, kItem, 1, tranType, docNo);
    }

private:
    std::unique_ptr<LedgerDocuments> documents_;
    ItemCost engine_;
};

// An issue priced on 10 March as consumption 99 at location 1, by each method.
TEST_P(ItemCostTest, EachMethodPricesTheLedgersOfItsEdgeCases)
{
    const QDate march1(2024, 3, 1), march5(2024, 3, 5), march6(2024, 3, 6), march10(2024, 3, 10);
    const auto twoReceipts = [&](LedgerDocuments& d) {
        d.receipt(1, 1, march1, kItem, dec("10"), dec("1"), dec("5"));
        d.receipt(1, 2, march5, kItem, dec("10"), dec("1"), dec("6"));
    };
    const struct Case {
        const char* name;
        std::function<void(LedgerDocuments&)> ledger;
        Decimal fifo, lifo, average;
    } cases[] = {
        {"two layers, five issued", [&](LedgerDocuments& d) {
             twoReceipts(d);
             // 15 units worth 110 - 25 = 85 remain, so the average is 5.6667. The 5 issued do not
             // use up the end layer from either side, which leaves FIFO at 5 and LIFO at 6.
             d.consumption(1, 1, march6, kItem, dec("5"), dec("1"), dec("5"));
         }, dec("5"), dec("6"), dec("5.6667")},
        {"two layers, nothing issued", twoReceipts, dec("5"), dec("6"), dec("5.5")},
        {"half a unit in stock", [&](LedgerDocuments& d) {
             d.receipt(1, 1, march1, kItem, dec("0.5"), dec("1"), dec("8"));
         }, dec("8"), dec("8"), dec("8")},
        {"stock only from assembly output", [&](LedgerDocuments& d) {
             // Assembly output counts as stock but forms no layer, so FIFO and LIFO find nothing
             // to price from while the average gives 15 / 5 = 3.
             d.assembly(1, 1, march1, 7, kItem, dec("5"), dec("1"), dec("3"), dec("15"));
         }, dec("0"), dec("0"), dec("3")},
        {"balance above the receipts", [&](LedgerDocuments& d) {
             twoReceipts(d);
             // 25 units in stock against 20 received make the consumed amount -5, so each walk
             // stops at its first layer. The average is 145 / 25 = 5.8.
             d.assembly(1, 1, march5, 7, kItem, dec("5"), dec("1"), dec("7"), dec("35"));
         }, dec("5"), dec("6"), dec("5.8")},
        {"a layer bought in dozens", [&](LedgerDocuments& d) {
             // The cost handed in is per stock unit: 12 units at 10 are worth 120, and the
             // conversion must not lead to 120 or to 10 / 12.
             d.receipt(1, 1, march1, kItem, dec("1"), dec("12"), dec("10"));
         }, dec("10"), dec("10"), dec("10")},
        {"quantities summing to 0", [&](LedgerDocuments& d) {
             d.receipt(1, 1, march1, kItem, dec("10"), dec("1"), dec("5"));
             // A value of 50 - 40 = 10 remains with no units to spread it over; the cost is zero,
             // not a division error.
             d.consumption(1, 1, march5, kItem, dec("10"), dec("1"), dec("4"));
         }, dec("0"), dec("0"), dec("0")},
        {"stock below zero", [&](LedgerDocuments& d) {
             d.receipt(1, 1, march1, kItem, dec("5"), dec("1"), dec("5"));
             // With -3 units the layers give zero, while the average still divides: (25 - 40) / -3
             // = 5.
             d.consumption(1, 1, march5, kItem, dec("8"), dec("1"), dec("5"));
         }, dec("0"), dec("0"), dec("5")},
        {"no rows", [](LedgerDocuments&) {}, dec("0"), dec("0"), dec("0")},
        {"rows after the date and at another location", [&](LedgerDocuments& d) {
             d.receipt(1, 1, march10.addDays(1), kItem, dec("10"), dec("1"), dec("5"));
             d.receipt(2, 1, march1, kItem, dec("10"), dec("1"), dec("5"));
         }, dec("0"), dec("0"), dec("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines and headers of the three document kinds used above, so each case starts from an
        // empty ledger and can reuse its numbers.
        for (const char* table : {"ICRECD", "ICRECH", "ICCNSD", "ICCNSH", "ICASMD", "ICASMH"})
            run(QString("DELETE FROM %1").arg(table));
        c.ledger(documents());
        // Number 99 and 10 March lie beyond every consumption in the cases, so neither the number
        // rule nor the same-day rule leaves one out.
        EXPECT_EQ(cost(QvCost_Method::FIFO, march10, 4, 99), c.fifo);
        EXPECT_EQ(cost(QvCost_Method::LIFO, march10, 4, 99), c.lifo);
        EXPECT_EQ(cost(QvCost_Method::MOVING_AVERAGE, march10, 4, 99), c.average);
    }
}

TEST_P(ItemCostTest, AnUnknownMethodCostsNothing)
{
    documents().receipt(1, 1, QDate(2024, 3, 1), kItem, dec("10"), dec("1"), dec("5"));
    // Stock and a layer are there, so the zero comes from the method and not from an empty ledger.
    EXPECT_EQ(cost(QvCost_Method(3), QDate(2024, 3, 10), 4, 1), Decimal());
}

// 1.5 units of 0.3333 are 0.49995 stock units: the issue uses up the first
// layer of the day exactly. The walk by days and the walk by rows (taken
// when a line's copied date differs from its document's) agree on it.
TEST_P(ItemCostTest, TheWalksByDaysAndByRowsAgreeOnFractionalConversions)
{
    const QDate march1(2024, 3, 1), march5(2024, 3, 5), march10(2024, 3, 10);
    documents().receipt(1, 1, march1, kItem, dec("1.5"), dec("0.3333"), dec("3"));
    documents().receipt(1, 1, march1, kItem, dec("1.5"), dec("0.3333"), dec("4"));
    documents().consumption(1, 1, march5, kItem, dec("1.5"), dec("0.3333"), dec("9"));
    for (const char* walk : {"by days", "by rows"}) {
        SCOPED_TRACE(walk);
        // Receipts of 0.9999 less a balance of 0.49995 leave 0.49995 consumed, exactly one layer.
        // Rounding any of these to four places could leave a remainder and stop the walk one layer
        // early.
        EXPECT_EQ(cost(QvCost_Method::FIFO, march10, 4, 99), dec("4"));
        EXPECT_EQ(cost(QvCost_Method::LIFO, march10, 4, 99), dec("3"));
        // Only the line's copy moves; the document stays on 5 March. Were the copy believed, the
        // consumption would fall on the priced day, drop out, and FIFO would give 3.
        run("UPDATE ICCNSD SET DocDate = ?", {march10});
    }
}

TEST_P(ItemCostTest, TheDocumentAndItsLaterNumbersAreLeftOut)
{
    const QDate may1(2024, 5, 1), may5(2024, 5, 5);
    documents().receipt(1, 1, may1, kItem, dec("20"), dec("1"), dec("5"));
    documents().sale(1, 10, may5, kItem, dec("3"), dec("1"), dec("5"));
    documents().sale(1, 11, may5, kItem, dec("3"), dec("1"), dec("5"));
    const struct {
        const char* name;
        int docNo;
        Decimal balance, average;
    } cases[] = {
        {"a new sale of the same day", 12, dec("20"), dec("5")},
        {"sale 10 edited", 10, dec("20"), dec("5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cost(QvCost_Method::FIFO, may5, 6, c.docNo), dec("5"));
        EXPECT_EQ(engine().ItemBalance(kItem, 1, 6, c.docNo).Qty, c.balance);
        EXPECT_EQ(cost(QvCost_Method::MOVING_AVERAGE, may5, 6, c.docNo), c.average);
    }
    // The same-day rule leaves out issues of the kind priced, never receipts.
    documents().receipt(1, 2, may5, kItem, dec("4"), dec("1"), dec("5"));
    cost(QvCost_Method::FIFO, may5, 6, 12);
    // All receipts count, 20 of 1 May and 4 of the priced day, with both sales still left out.
    EXPECT_EQ(engine().ItemBalance(kItem, 1, 6, 12).Qty, dec("24"));
}

TEST_P(ItemCostTest, ASaleReturnInTheLedgerKeepsItsReturnLinesAndTheDaysSales)
{
    const QDate may1(2024, 5, 1), may5(2024, 5, 5);
    documents().receipt(1, 1, may1, kItem, dec("20"), dec("1"), dec("5"));
    documents().sale(1, 10, may5, kItem, dec("3"), dec("1"), dec("5"));
    documents().sale(1, 11, may5, kItem, dec("3"), dec("1"), dec("5"));
    documents().sale(1, 13, may5, kItem, dec("-2"), dec("1"), dec("5"));
    const struct {
        int docNo;
        Decimal balance;
    } cases[] = {{13, dec("16")}, {14, dec("22")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.docNo);
        cost(QvCost_Method::FIFO, may5, 6, c.docNo);
        EXPECT_EQ(engine().ItemBalance(kItem, 1, 6, c.docNo).Qty, c.balance);
    }
}

// A sale return priced before leaves no trace on the next kind priced: a
// consumption keeps the same-day rule of its own kind (its issue of the day
// left out: 20 received + 2 returned).
TEST_P(ItemCostTest, AReturnPricedBeforeLeavesTheNextKindsRulesAlone)
{
    const QDate may1(2024, 5, 1), may5(2024, 5, 5);
    documents().receipt(1, 1, may1, kItem, dec("20"), dec("1"), dec("5"));
    documents().sale(1, 13, may5, kItem, dec("-2"), dec("1"), dec("5"));
    documents().consumption(1, 7, may5, kItem, dec("3"), dec("1"), dec("5"));
    // Run for its effect on the engine only. If the return's rule still held afterwards,
    // consumption 7, numbered below 13, would be counted and the balance would be 19.
    cost(QvCost_Method::FIFO, may5, 6, 13);
    EXPECT_EQ(cost(QvCost_Method::FIFO, may5, 4, 13), dec("5"));
    EXPECT_EQ(engine().ItemBalance(kItem, 1, 4, 13).Qty, dec("22"));
}

TEST_P(ItemCostTest, ABalanceBeforeAnyCostIsTakenToday)
{
    const QDate today = QDate::currentDate();
    documents().receipt(1, 1, today, kItem, dec("4"), dec("1"), dec("2"));
    // Dated tomorrow, so it shows that the balance stops at today and does not take in the whole
    // ledger.
    documents().receipt(1, 2, today.addDays(1), kItem, dec("6"), dec("1"), dec("2"));
    const costing::QV_ITEM_BALANCE balance = engine().ItemBalance(kItem, 1, 4, 1);
    EXPECT_EQ(balance.Qty, dec("4"));
    EXPECT_EQ(balance.Cost, dec("2"));
    EXPECT_EQ(balance.Amount, dec("8"));
}

TEST_P(ItemCostTest, ABalanceOfNoQuantityHasNoCostButItsValue)
{
    const QDate may1(2024, 5, 1);
    documents().receipt(1, 1, may1, kItem, dec("10"), dec("1"), dec("5"));
    documents().consumption(1, 1, may1, kItem, dec("10"), dec("1"), dec("4"));
    // Sets the day to 2 May and the kind to a sale, so the consumption of 1 May is counted and the
    // quantity comes to zero.
    cost(QvCost_Method::FIFO, may1.addDays(1), 6, 1);
    const costing::QV_ITEM_BALANCE balance = engine().ItemBalance(kItem, 1, 6, 1);
    EXPECT_EQ(balance.Qty, Decimal());
    EXPECT_EQ(balance.Cost, Decimal());
    // The value of 50 - 40 is reported even though no cost can be drawn from it.
    EXPECT_EQ(balance.Amount, dec("10"));
}

TEST_P(ItemCostTest, StockByItemOrSerialNumberUpToTheDayNamed)
{
    const QDate jan31(2024, 1, 31);
    documents().receipt(1, 1, jan31, kItem, dec("3"), dec("1"), dec("2"), "SN-1");
    documents().receipt(1, 2, jan31.addDays(1), kItem, dec("5"), dec("1"), dec("2"));
    documents().transfer(1, 2, 1, jan31, kItem, dec("1"), dec("1"), dec("2"));
    documents().transfer(1, 2, 2, jan31, kItem, dec("1"), dec("1"), dec("2"));
    // Transfers 1 and 2 are both below number 3 and both count, 3 - 1 - 1 = 1, although they fall
    // on the day asked for: stock has no same-day rule. Asked as number 2, the second transfer
    // drops out and 2 remain.
    EXPECT_EQ(engine().ItemStock(kItem, 1, QString("31/01/2024"), 5, 3), dec("1"));
    EXPECT_EQ(engine().ItemStock(kItem, 1, QString("31/01/2024"), 5, 2), dec("2"));
    // A day later the receipt of 5 comes in: 1 + 5 = 6.
    EXPECT_EQ(engine().ItemStock(kItem, 1, QDate(2024, 2, 1), 5, 3), dec("6"));
    EXPECT_EQ(engine().ItemStock(kItem, 9, QString("31/01/2024"), 5, 3), dec("0"));

    documents().sale(1, 1, jan31, "01-01-01-0002", dec("1"), dec("1"), dec("2"), "SN-1");
    // By serial number the item no longer matters: the receipt of one item and the sale of another
    // share SN-1, giving 3 - 1 = 2. The transfers were written without the number and do not
    // count.
    EXPECT_EQ(engine().ItemStock("SN-1", 1, QString("31/01/2024"), 6, 2, true), dec("2"));
    documents().sale(1, 2, jan31, "01-01-01-0002", dec("-1"), dec("1"), dec("2"), "SN-1");
    EXPECT_EQ(engine().ItemStock("SN-1", 1, QString("31/01/2024"), 6, 3, true), dec("3"));
    // Text must be a real date as day, month and year with two-digit day and month. Other orders,
    // a single-digit month and a day the month lacks are refused, not guessed at.
    for (const char* text : {"2024-01-31", "31/1/2024", "31/02/2024", ""}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(engine().ItemStock(kItem, 1, QString(text), 5, 3), core::Error);
    }
    EXPECT_THROW(engine().ItemStock(kItem, 1, QDate(), 5, 3), core::Error);
}

TEST_P(ItemCostTest, AFailedReadIsAnErrorNeverACostOfZero)
{
    documents().receipt(1, 1, QDate(2024, 3, 1), kItem, dec("10"), dec("1"), dec("5"));
    const QDate day(2024, 3, 10);
    ItemCost unconnected;
    EXPECT_THROW(unconnected.Cost(day, kItem, 1, 4, 1), core::Error);

    db::Connection bad("Provider=SQLite;Data Source=/nonexistent/folder/company.db");
    ItemCost badlyConnected;
    // Outside the EXPECT_THROW: handing over a connection that cannot open must pass, and the
    // error is due at the first read.
    badlyConnected.setConnection(bad);
    EXPECT_THROW(badlyConnected.Cost(day, kItem, 1, 4, 1), core::Error);

    // The same call succeeds first, so the failures below come from the table taken away.
    EXPECT_EQ(cost(QvCost_Method::FIFO, day, 4, 1), dec("5"));
    // The engine reads the line tables themselves: one of them missing fails every read.
    run("DROP VIEW CurrentStock");
    run("DROP VIEW iclotlist");  // the serial numbers stand on the ledger
    // Dropped after the views that stand on it, since PostgreSQL refuses to drop a view others
    // depend on.
    run("DROP VIEW ICLEDG");
    run("ALTER TABLE ICRECD RENAME TO ICRECD_gone");
    for (const QvCost_Method method : {QvCost_Method::FIFO, QvCost_Method::LIFO, QvCost_Method::MOVING_AVERAGE}) {
        engine().setCostingMethod(method);
        EXPECT_THROW(engine().Cost(day, kItem, 1, 4, 1), core::Error);
    }
    EXPECT_THROW(engine().ItemStock(kItem, 1, day, 4, 1), core::Error);
    EXPECT_THROW(engine().ItemBalance(kItem, 1, 4, 1), core::Error);
}

// The engine keeps its statements; a read left on a row (the layer is the
// first of two on its day) must not hold the ledger as it stood.
TEST_P(ItemCostTest, ASecondCallSeesWhatWasWrittenSinceTheFirst)
{
    const QDate march1(2024, 3, 1), march5(2024, 3, 5), march10(2024, 3, 10);
    documents().receipt(1, 1, march1, kItem, dec("10"), dec("1"), dec("5"));
    documents().receipt(1, 2, march1, kItem, dec("10"), dec("1"), dec("6"));
    // A braced list is evaluated from left to right, so ItemBalance comes after the Cost calls and
    // takes its day from them.
    const auto all = [&] {
        return std::vector<Decimal>{cost(QvCost_Method::FIFO, march10, 4, 99), cost(QvCost_Method::LIFO, march10, 4, 99),
                                    cost(QvCost_Method::MOVING_AVERAGE, march10, 4, 99),
                                    engine().ItemStock(kItem, 1, march10, 4, 99), engine().ItemBalance(kItem, 1, 4, 99).Qty};
    };
    EXPECT_EQ(all(), (std::vector<Decimal>{dec("5"), dec("6"), dec("5.5"), dec("20"), dec("20")}));
    documents().consumption(1, 1, march5, kItem, dec("10"), dec("1"), dec("5"));
    // The 10 issued use up the first layer from either side, so FIFO moves on to 6 and LIFO back
    // to 5. The average becomes (110 - 50) / 10 = 6.
    EXPECT_EQ(all(), (std::vector<Decimal>{dec("6"), dec("5"), dec("6"), dec("10"), dec("10")}));
}

// A TEST_P body runs only once its suite is instantiated.
KESTRIX_BOTH_BACKENDS(ItemCostTest);

}  // namespace

// Forty days of layers, one to three rows a day (a receipt, a transfer in,
// a sale return), so the receipt days are read in several batches that
// part within a day, from either end of the walk. Each issue is priced
// against the unit it comes to, in the walk's order, and agrees with the
// walk by rows.
TEST_P(ItemCostTest, TheLayerIsFoundFromEitherEndOfManyDays)
{
    // The last receipt day is 9 February, so the issue and the pricing both come after every
    // layer.
    const QDate first(2024, 1, 1), issued(2024, 3, 1), priced(2024, 3, 5);
    std::vector<Decimal> oldestFirst;
    for (int day = 0; day < 40; ++day) {
        const QDate date = first.addDays(day);
        // Rates equal document numbers and none repeats, so a returned cost names the exact unit
        // the walk reached.
        documents().receipt(1, 100 + day, date, kItem, dec("1"), dec("1"), Decimal(100 + day));
        oldestFirst.push_back(Decimal(100 + day));
        if (day > 0) {
            documents().transfer(2, 1, 200 + day, date, kItem, dec("1"), dec("1"), Decimal(200 + day));
            // The list is filled in the walk's order within a day: receipt, transfer in, sale
            // return. Changing the order of these blocks would break the expected values.
            oldestFirst.push_back(Decimal(200 + day));
        }
        if (day > 0 && day % 3 == 0) {
            documents().sale(1, 300 + day, date, kItem, dec("-1"), dec("1"), Decimal(300 + day));
            oldestFirst.push_back(Decimal(300 + day));
        }
    }
    const std::vector<Decimal> newestFirst(oldestFirst.rbegin(), oldestFirst.rend());
    // 40 receipts, 39 transfers in and 13 sale returns make 92 units of one each.
    const int units = int(oldestFirst.size());
    // The unit the walk comes to after `consumed`: the first whose running sum passes it.
    const auto layer = [&](const std::vector<Decimal>& order, const Decimal& consumed) {
        Decimal running;
        for (const Decimal& rate : order) {
            running += dec("1");
            if (running > consumed)
                return rate;
        }
        return Decimal();
    };
    // Whole numbers end exactly on a unit and halves stop inside one; the values near the total
    // carry the walk to its far end.
    for (const Decimal& consumed : {dec("0"), dec("0.5"), dec("1"), dec("15"), dec("16"), dec("17"), dec("40"),
                                    dec("46"), dec("60"), Decimal(units - 17), Decimal(units - 1),
                                    Decimal(units) - dec("0.5"), Decimal(units)}) {
        SCOPED_TRACE(consumed.toString().toStdString());
        run("DELETE FROM ICCNSD");
        run("DELETE FROM ICCNSH");
        if (!consumed.isZero())
            documents().consumption(1, 1, issued, kItem, consumed, dec("1"), dec("1"));
        // With all 92 units issued the balance is zero and the engine gives no cost, so the
        // expected value does not come from layer().
        const bool none = consumed == Decimal(units);
        for (const char* walk : {"by days", "by rows"}) {
            SCOPED_TRACE(walk);
            EXPECT_EQ(cost(QvCost_Method::FIFO, priced, 4, 99), none ? Decimal() : layer(oldestFirst, consumed));
            EXPECT_EQ(cost(QvCost_Method::LIFO, priced, 4, 99), none ? Decimal() : layer(newestFirst, consumed));
            // Moves the line's copy past the priced day while the document stays on 1 March. The
            // issue must still count, now by way of the walk by rows.
            run("UPDATE ICCNSD SET DocDate = ?", {priced.addDays(1)});
        }
    }
    // An issue of the priced kind on the priced day is left out: the whole stock is the balance.
    run("UPDATE ICCNSD SET DocDate = ?", {priced});
    // The loop's last issue took all 92 units. With line and header both on the priced day it
    // drops out, and nothing counts as consumed; if it still counted, the cost would be zero.
    run("UPDATE ICCNSH SET DocDate = ?", {priced});
    EXPECT_EQ(cost(QvCost_Method::FIFO, priced, 4, 99), oldestFirst.front());
    EXPECT_EQ(cost(QvCost_Method::LIFO, priced, 4, 99), newestFirst.front());
}

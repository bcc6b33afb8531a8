/*
 * Exercises TransferStore straight against the database, without a screen: documents are built
 * with transfer() and line(), then saved, loaded or removed, and the tables are read back to see
 * what was written. A save ends in a number, in a refusal with a message, or in neither when the
 * transfer being edited no longer exists. Saves within one test build on each other, since earlier
 * documents use up numbers and leave rows that the closing counts include. Options are set before
 * the call they are meant to affect. The last test runs two stores at once, each on its own
 * connection.
 */
#include "transfer_fixture.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "support/concurrent_stations.h"

#include <gtest/gtest.h>

namespace transfers_test {
namespace {

using inventory::transfers::TransferStore;

// Adds nothing to the fixture; it gives the store tests a suite of their own that can be
// instantiated for the backends by itself.
class TransferStoreTest : public TransferTest {};

TEST_P(TransferStoreTest, TransfersAreNumberedPerFromLocation)
{
    setOptions(1, 1, 0, 1, 0);
    // Asking for the next number does not use it up: the save that follows still gets 1.
    EXPECT_EQ(store().nextDocNo(1), 1);
    EXPECT_EQ(saved(transfer({line(kSoap, "1")})), 1);
    EXPECT_EQ(saved(transfer({line(kSoap, "1")})), 2);
    // The numbering follows the from-location alone, so the first transfer out of location 2 is
    // number 1 again although location 1 has already reached 2.
    TransferDocument fromBranch = transfer({line(kSoap, "1")});
    fromBranch.header.fromLocId = 2;
    fromBranch.header.toLocId = 1;
    EXPECT_EQ(saved(fromBranch), 1);
    EXPECT_EQ(store().nextDocNo(1), 3);
    // A location without transfers starts at 1.
    EXPECT_EQ(store().nextDocNo(3), 1);
}

TEST_P(TransferStoreTest, LinesAreCostedAtTheFromLocationPerStockUnit)
{
    // Two boxes of 12 are 24 pieces, and at 5.5 a piece the amount is 132. The oil line is already
    // in its stock unit, so its conversion is 1.
    TransferDocument document = transfer({line(kSoap, "2", "12", "Box"), line(kOil, "1", "1", "Ltr", "S-1")});
    document.header.ordNo = 7;
    document.header.reqNo = 3;
    document.lines[0].price = dec("9");
    const std::int64_t number = saved(document, "STORE");
    // Without the ORDER BY the database could return the two lines in any order, and the checks
    // below go by position.
    db::Query lines(connection(), "SELECT * FROM ICTRAND WHERE DocNo = ? AND FromLocID = 1 ORDER BY DetID");
    lines.exec({number});
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.text("Unit"), "Box");
    // The cost stays per piece even though the line is in boxes; a cost per box would be 66.
    EXPECT_EQ(lines.decimal("Cost"), dec("5.5"));
    EXPECT_EQ(lines.decimal("Amount"), dec("132"));
    EXPECT_EQ(lines.decimal("Price"), dec("0"));  // prices not shown are not kept
    EXPECT_EQ(lines.date("DocDate"), QDate(2026, 3, 10));
    ASSERT_TRUE(lines.next());
    EXPECT_EQ(lines.decimal("Cost"), dec("2"));
    EXPECT_EQ(lines.text("SrNo"), "S-1");
    EXPECT_FALSE(lines.next());
    db::Query header(connection(), "SELECT * FROM ICTRANH WHERE DocNo = ? AND FromLocID = 1");
    header.exec({number});
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.integer("ToLocID"), 2);
    // The total adds the quantities as entered, 2 + 1 = 3, not the 25 stock units behind them.
    EXPECT_EQ(header.decimal("TotalQty"), dec("3"));
    EXPECT_EQ(header.integer("OrdNo"), 7);
    EXPECT_EQ(header.integer("ReqNo"), 3);
    EXPECT_EQ(header.integer("Posted"), 0);
    EXPECT_EQ(header.integer("DbID"), 4);
    EXPECT_EQ(header.text("AuditUser"), "STORE");
    // A new transfer has no voucher yet, and that is stored as NULL rather than 0.
    EXPECT_TRUE(header.isNull("LinkDetID"));
}

TEST_P(TransferStoreTest, ShownPricesAreKept)
{
    TransferDocument document = transfer({line(kSoap, "1")});
    // This flag decides whether the price is stored. The test before this one gives a line a price
    // of 9 without it and reads back 0.
    document.header.showPrice = true;
    document.lines[0].price = dec("9.25");
    const std::int64_t number = saved(document);
    EXPECT_EQ(value("SELECT Price FROM ICTRAND WHERE DocNo = ?", {number}).toDouble(), 9.25);
    EXPECT_EQ(value("SELECT ShowPrice FROM ICTRANH WHERE DocNo = ?", {number}).toInt(), 1);
}

TEST_P(TransferStoreTest, AnEditKeepsNumberLocationAndVoucherAndIsUnpostedAgain)
{
    const std::int64_t number = saved(transfer({line(kSoap, "2")}));
    // Puts the transfer in the state it has after posting, with a linked voucher whose id needs
    // more than 32 bits.
    run("UPDATE ICTRANH SET Posted = 1, LinkDetID = 4000000077 WHERE DocNo = ?", {number});
    const auto loaded = store().load(number, 1, "ADMIN");
    ASSERT_TRUE(loaded.transfer);
    EXPECT_EQ(loaded.transfer->linkDetId, 4000000077);
    // The copy carries the document number it was loaded with, and that number makes the next save
    // an edit instead of a new transfer.
    TransferDocument edited = loaded.transfer->document;
    ASSERT_EQ(edited.lines.size(), 1u);
    EXPECT_EQ(edited.lines[0].description, "Soap");
    edited.lines[0].qty = dec("5");
    // The added line counts as 1 in the total, not as 12 pieces, so the header ends at 5 + 1 = 6.
    edited.lines.push_back(line(kSoap, "1", "12", "Box"));
    EXPECT_EQ(saved(edited, "STORE"), number);
    db::Query header(connection(), "SELECT * FROM ICTRANH");
    header.exec();
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.integer("DocNo"), number);
    EXPECT_EQ(header.integer("FromLocID"), 1);
    // The link to the voucher survives the edit, while the posted mark set above is taken back to
    // 0.
    EXPECT_EQ(header.integer("LinkDetID"), 4000000077);
    EXPECT_EQ(header.integer("Posted"), 0);
    EXPECT_EQ(header.text("AuditUser"), "STORE");
    EXPECT_EQ(header.decimal("TotalQty"), dec("6"));
    // A second header row would mean the edit had been stored as a new transfer.
    EXPECT_FALSE(header.next());
    // The lines are the two of the edited document; the one from the first save is not left over
    // beside them.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRAND").toInt(), 2);
}

TEST_P(TransferStoreTest, AnEditOfATransferDeletedMeanwhileWritesNothing)
{
    TransferDocument document = transfer({line(kSoap, "1")});
    // With the number set, the save below is an edit of a transfer whose rows have been removed in
    // between.
    document.header.docNo = saved(document);
    run("DELETE FROM ICTRAND");
    run("DELETE FROM ICTRANH");
    const auto result = store().save(document, "ADMIN");
    // Neither a number nor a refusal is a third outcome of save(), so a caller that looks only at
    // the refusal would take this for a success.
    EXPECT_FALSE(result.number);
    EXPECT_FALSE(result.refusal);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRAND").toInt(), 0);
}

TEST_P(TransferStoreTest, AFailureAtTheThirdLineLeavesTheTransferAsItWas)
{
    // The old transfer must come back whole with this setting at 0 as well.
    run("UPDATE GLSetup SET SaveOnCommit = 0");
    TransferDocument document = transfer({line(kSoap, "1"), line(kSoap, "2"), line(kSoap, "3")});
    document.header.docNo = saved(document);
    document.lines = {line(kSoap, "4"), line(kSoap, "5"), line(kSoap, "6")};
    document.header.narration = "changed";
    // The costing fails on the third line, when the save is already past the first two, so an
    // incomplete rollback would show in the rows.
    costing_->failAt = 3;
    EXPECT_THROW(store().save(document, "ADMIN"), core::Error);
    EXPECT_EQ(value("SELECT Narration FROM ICTRANH").toString(), "To the branch");
    // 1 + 2 + 3 = 6 are the old quantities; the new ones would give 15.
    EXPECT_EQ(value("SELECT SUM(Qty) FROM ICTRAND").toDouble(), 6);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRAND").toInt(), 3);
}

TEST_P(TransferStoreTest, DocumentChecksRefuseInTheirOrder)
{
    using Field = inventory::transfers::TransferField;
    // Each case breaks one rule of an otherwise valid transfer, and field names the box the
    // refusal belongs to. The quantity 0.004 is not zero but comes to 0.00 at two decimals, so the
    // voucher counts as empty and no single box is named.
    const struct {
        std::int64_t from;
        std::int64_t to;
        const char* qty;
        const char* message;
        Field field;
    } cases[] = {
        {0, 2, "1", "Empty from location can not be allowed.", Field::FromLocation},
        {1, 0, "1", "Empty to location can not be allowed.", Field::ToLocation},
        {1, 1, "1", "Transfer from location and to location are same.", Field::ToLocation},
        {1, 2, "0.004", "Empty voucher can not be saved.", Field::None},
        {1, 9, "1", "Location not found.", Field::ToLocation},
    };
    for (const auto& c : cases) {
        TransferDocument document = transfer({line(kSoap, c.qty)});
        document.header.fromLocId = c.from;
        document.header.toLocId = c.to;
        const auto result = store().save(document, "ADMIN");
        // The ASSERT stops the test before the refusal is dereferenced, and the message printed
        // with it tells which case failed.
        ASSERT_TRUE(result.refusal) << c.message;
        EXPECT_EQ(result.refusal->message, c.message);
        EXPECT_EQ(result.refusal->field, c.field) << c.message;
    }
    TransferDocument unknown = transfer({line("09-09-09-0009", "1")});
    EXPECT_EQ(store().save(unknown, "ADMIN").refusal->message, "Item 09-09-09-0009 not found.");
    // None of the refused saves may leave a header behind.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRANH").toInt(), 0);
}

// Lines that would move stock other than as typed: a negative quantity
// (into the from-location, out of the to-location unchecked), a unit of
// another item, a conversion that is not the unit's.
TEST_P(TransferStoreTest, LinesThatWouldMoveOtherStockAreRefused)
{
    const struct {
        const char* what;
        TransferLine line;
        const char* message;
    } cases[] = {
        {"a negative quantity", line(kSoap, "-50"), "Quantity must be greater than zero."},
        {"the soap's box on oil", line(kOil, "1", "12", "Box"), "Unit Box with conversion 12 is not a unit of item 01-01-01-0002."},
        {"a box of 10", line(kSoap, "1", "10", "Box"), "Unit Box with conversion 10 is not a unit of item 01-01-01-0001."},
        {"the stock unit of another conversion", line(kSoap, "1", "2"), "Unit Pcs with conversion 2 is not a unit of item 01-01-01-0001."},
    };
    for (const auto& c : cases) {
        // The faulty line comes second, after a valid one, so checking only the first line would
        // not do. With -50 next to 60 the sum is still 10, which means a check of the total alone
        // would let the negative line through.
        const auto result = store().save(transfer({line(kSoap, "60"), c.line}), "ADMIN");
        ASSERT_TRUE(result.refusal) << c.what;
        EXPECT_EQ(result.refusal->message, c.message) << c.what;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRANH").toInt(), 0);
    // The unit is matched without regard to case, so box is accepted for Box. The number is 1
    // because the refused saves used none.
    EXPECT_EQ(saved(transfer({line(kSoap, "1", "12", "box"), line(kOil, "1", "1", "Ltr")})), 1);
}

// Rights: from-location type 1, to-location type 2, asked at load, save
// and delete as when the fields are left.
TEST_P(TransferStoreTest, LocationRightsAreAskedAtLoadSaveAndDelete)
{
    const QString fromRefused = "You are not authorized to tranfer from this location.";
    const QString toRefused = "You are not authorized to tranfer to this location.";
    TransferDocument toDepot = transfer({line(kSoap, "1")});
    toDepot.header.toLocId = 3;
    const std::int64_t depotNumber = saved(toDepot);
    const std::int64_t branchNumber = saved(transfer({line(kSoap, "1")}));
    // An empty refusal means the user may load and save that transfer. The same expectation is
    // applied to both calls.
    const struct {
        QString user;
        std::int64_t docNo;
        QString refusal;
    } cases[] = {
        {"ADMIN", depotNumber, {}},
        {"KESTRIX", depotNumber, {}},
        {"STORE", branchNumber, {}},
        {"STORE", depotNumber, toRefused},  // a type 0 row for 3 is not type 2
        {"CLERK", branchNumber, fromRefused},
    };
    for (const auto& c : cases) {
        const auto loaded = store().load(c.docNo, 1, c.user);
        EXPECT_EQ(loaded.refusal ? loaded.refusal->message : QString(), c.refusal) << c.user.toStdString();
        EXPECT_EQ(loaded.transfer.has_value(), c.refusal.isEmpty());
        TransferDocument document = toDepot;
        document.header.docNo = c.docNo;
        // The to-location is set to the one the stored transfer has, so load and save are judged
        // on the same pair of locations.
        document.header.toLocId = c.docNo == depotNumber ? 3 : 2;
        const auto result = store().save(document, c.user);
        EXPECT_EQ(result.refusal ? result.refusal->message : QString(), c.refusal) << c.user.toStdString();
        // Allowed users stop here, so the removal is tried only where it must be refused and both
        // transfers stay available for the cases that follow.
        if (c.refusal.isEmpty())
            continue;
        // The title is the same for both refusals, also when it is the to-location that was
        // refused.
        EXPECT_EQ(result.refusal->title, "From Loc");
        const auto deleted = store().remove(c.docNo, 1, c.user);
        EXPECT_FALSE(deleted.deleted);
        EXPECT_EQ(deleted.refusal->message, c.refusal);
    }
    // Still two: the permitted saves were edits of existing numbers, and the refused removals took
    // nothing.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRANH").toInt(), 2);
}

TEST_P(TransferStoreTest, WithoutLocationChoiceOnlyTheCurrentLocationTransfers)
{
    const std::int64_t number = saved(transfer({line(kSoap, "1")}));
    // The first option takes away the choice of location and the second makes 3 the current one.
    // ADMIN may normally send from location 1 but is now held to 3.
    setOptions(0, 3, 0, 0, 0);
    EXPECT_EQ(store().load(number, 1, "ADMIN").refusal->message,
              "You are not authorized to tranfer from this location.");
    TransferDocument fromDepot = transfer({line(kSoap, "1")});
    fromDepot.header.fromLocId = 3;
    // The fourth option is switched on because location 3 holds no soap and the save would
    // otherwise be refused for stock before a number is given.
    setOptions(0, 3, 0, 1, 0);
    // CLERK was refused location 1 as a from-location in the rights test. Here the current
    // location is accepted and the refusal comes only from the to-location.
    EXPECT_TRUE(store().save(fromDepot, "CLERK").refusal->message.endsWith("to this location."));
    EXPECT_EQ(saved(fromDepot, "STORE"), 1);
}

TEST_P(TransferStoreTest, TheSaveChecksEveryLineAgainAtItsLocationAndDate)
{
    // Ten boxes of 12 are exactly the 120 pieces in stock and pass, and one piece more on a second
    // line is refused. The last two cases vary the date and the from-location, since the balance
    // is asked for both.
    const struct {
        std::int64_t from;
        QDate date;
        std::vector<TransferLine> lines;
        QString refusal;
    } cases[] = {
        {1, QDate(2026, 3, 10), {line(kSoap, "10", "12", "Box")}, {}},
        {1, QDate(2026, 3, 10), {line(kSoap, "10", "12", "Box"), line(kSoap, "1")}, "Item has not in balance and Negative Inventory not allowed."},
        {1, QDate(2026, 2, 28), {line(kSoap, "1")}, "Item has not in balance and Negative Inventory not allowed."},
        {3, QDate(2026, 3, 10), {line(kSoap, "1")}, "Item has not in balance and Negative Inventory not allowed."},
    };
    for (const auto& c : cases) {
        TransferDocument document = transfer(c.lines);
        document.header.fromLocId = c.from;
        document.header.docDate = c.date;
        const auto result = store().save(document, "ADMIN");
        EXPECT_EQ(result.refusal ? result.refusal->message : QString(), c.refusal);
    }
    // Only the first case wrote anything, one header with one line.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRANH").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRAND").toInt(), 1);
}

TEST_P(TransferStoreTest, OneSerialOnTwoLinesTakesFromOneStock)
{
    setOptions(1, 1, 0, 0, 1);
    // Each line asks for 2 of S-1, which would pass by itself. Added up they ask for 4 and are
    // refused, while the 2 + 1 = 3 at the end of the test is accepted.
    const auto twice = store().save(transfer({line(kOil, "2", "1", "Ltr", "S-1"), line(kOil, "2", "1", "Ltr", "S-1")}), "ADMIN");
    ASSERT_TRUE(twice.refusal);
    EXPECT_EQ(twice.refusal->message, "This Serialized Item has not in balance.");
    // With serials checked, the oil cannot be saved without one.
    EXPECT_EQ(store().save(transfer({line(kOil, "1", "1", "Ltr")}), "ADMIN").refusal->message, "Serial No. does not exist.");
    saved(transfer({line(kOil, "2", "1", "Ltr", "S-1"), line(kOil, "1", "1", "Ltr", "S-1")}));
}

TEST_P(TransferStoreTest, WithCurrentDateOnlyTheSaveTakesTheServersDate)
{
    setOptions(1, 1, 1, 1, 0);
    // The document itself carries 10 March 2026, yet the stored date has to be the current one.
    const std::int64_t number = saved(transfer({line(kSoap, "1")}));
    EXPECT_EQ(value("SELECT DocDate FROM ICTRANH WHERE DocNo = ?", {number}).toDate(), QDate::currentDate());
}

TEST_P(TransferStoreTest, DeletesTakeTheLinkedVoucherPostedOrNot)
{
    const std::int64_t withVoucher = saved(transfer({line(kSoap, "1")}));
    const std::int64_t without = saved(transfer({line(kSoap, "1")}));
    run("INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate, Posted) VALUES (4000000001, 'TR', 1, 3, ?, 1)",
        {QDate(2026, 3, 10)});
    run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount) VALUES (4000000001, 4000000001, '01', 5.5)");
    // Voucher and transfer are both marked as posted, and neither mark may stop the removal.
    run("UPDATE ICTRANH SET LinkDetID = 4000000001, Posted = 1 WHERE DocNo = ?", {withVoucher});
    EXPECT_TRUE(store().remove(withVoucher, 1, "ADMIN").deleted);
    EXPECT_TRUE(store().remove(without, 1, "ADMIN").deleted);
    // Removing a transfer that is already gone reports false and does not throw.
    EXPECT_FALSE(store().remove(without, 1, "ADMIN").deleted);
    // A table name cannot be bound as a query parameter, so it is put into the text with arg().
    for (const char* table : {"GLTRH", "GLTRD", "ICTRANH", "ICTRAND"})
        EXPECT_EQ(value(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
}

TEST_P(TransferStoreTest, TheLoadGivesWhatTheScreenShows)
{
    // The requisition, order, price flag and voucher link are left out of this header, as the
    // price is out of the line below. The load has to turn the missing values into 0 and false.
    run("INSERT INTO ICTRANH (FromLocID, DocNo, DocDate, ToLocID, Narration) VALUES (1, 5, ?, 2, 'old')",
        {QDate(2026, 3, 2)});
    run("INSERT INTO ICTRAND (DocNo, FromLocID, ItemID, Unit, Conver, Qty) VALUES (5, 1, ?, 'Box', 12, 1)", {kSoap});
    const auto loaded = store().load(5, 1, "ADMIN");
    ASSERT_TRUE(loaded.transfer);
    const TransferDocument& document = loaded.transfer->document;
    EXPECT_EQ(document.header.reqNo, 0);
    EXPECT_EQ(document.header.ordNo, 0);
    EXPECT_FALSE(document.header.showPrice);
    EXPECT_EQ(loaded.transfer->linkDetId, 0);
    ASSERT_EQ(document.lines.size(), 1u);
    EXPECT_EQ(document.lines[0].price, dec("0"));
    // One box with a conversion of 12 makes 12 pieces.
    EXPECT_EQ(document.lines[0].stockQuantity(), dec("12"));
    // The number alone does not identify a transfer: number 5 exists for location 1 but not for
    // location 2.
    EXPECT_FALSE(store().load(5, 2, "ADMIN").transfer);
}

// Two workstations saving transfers from one location at once: distinct
// numbers, every transfer with its own lines only.
TEST_P(TransferStoreTest, TwoStationsSavingAtOnceGetDistinctNumbers)
{
    // Both stations together take 2 * 100 * 2 = 400 pieces, far more than the 120 in stock, so the
    // balance must not stop them.
    setOptions(1, 1, 0, 1, 0);
    constexpr int kEach = 100;
    const std::vector<std::string> failures =
        testsupport::runStationsTogether(connectionString(), 2, [](db::Connection& own, int station) {
            // The returned function keeps a reference to the station's connection, which therefore
            // has to outlive the run, and its own copy of the station number.
            return [&own, station] {
                // Each station builds its own inventory, costing and store on its own connection,
                // so the two meet only in the database, as separate workstations do.
                common::Inventory inventory;
                inventory.setConnection(&own);
                inventory.storeOptions();
                costing::EngineCosting costing(inventory::transfers::kTransferOut);
                costing.engine().setConnection(own);
                TransferStore store(own, inventory, costing);
                for (int k = 0; k < kEach; ++k) {
                    TransferDocument document = transfer({line(kSoap, "1"), line(kSoap, "1")});
                    document.header.ordNo = station;
                    // A save without a number is not an exception by itself. Throwing turns it
                    // into a failure text for this station, so it cannot pass unnoticed.
                    if (!store.save(document, "ADMIN").number)
                        throw std::runtime_error("not saved");
                }
            };
        });
    EXPECT_EQ(failures, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(value("SELECT COUNT(DISTINCT DocNo) FROM ICTRANH").toInt(), 2 * kEach);
    // 200 distinct numbers with 200 as the highest leave no gap in the sequence.
    EXPECT_EQ(value("SELECT MAX(DocNo) FROM ICTRANH").toInt(), 2 * kEach);
    // Every transfer was saved with two lines, so a number with any other count would have lost a
    // line or taken one from the other station.
    EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT DocNo FROM ICTRAND GROUP BY DocNo HAVING COUNT(*) <> 2) x").toInt(), 0);
}

KESTRIX_BOTH_BACKENDS(TransferStoreTest);

}  // namespace
}  // namespace transfers_test

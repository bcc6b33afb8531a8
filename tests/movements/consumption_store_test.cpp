/*
 * Tests what saving, loading and deleting consumptions does to ICCNSH and ICCNSD, and which
 * message a refused save gives. A document built with line() and document() has no number and is
 * added under the next one; one that comes from load(), or has its number set by hand, is saved as
 * a change of the stored document. Tests that are not about stock may set options under which
 * lines pass without any receipt, and reopen() the store so that it sees them. The last test
 * leaves the fixture's store aside and runs two stores, each on its own connection.
 */
#include "consumption_store_fixture.h"

#include "core/error.h"
#include "support/concurrent_stations.h"

#include <set>

namespace movements_test {
namespace {

constexpr const char* kSoap = "01-01-01-0001";
constexpr const char* kOil = "01-01-01-0002";

class ConsumptionSaveTest : public ConsumptionStoreTest {};

TEST_P(ConsumptionSaveTest, OneSeriesAcrossLocationsAndBothKinds)
{
    setOptions(1, 1, 0, 1);
    reopen();
    EXPECT_EQ(store().nextDocNo(), 1);
    EXPECT_EQ(saved(document(1, {line(kSoap, "Pcs", "1", "1")})), 1);
    // A different location and type still take the next number of the same series: 1, 2, 3.
    EXPECT_EQ(saved(document(2, {line(kSoap, "Pcs", "1", "1", "", "5")}, ConsumptionType::Adjustment)), 2);
    EXPECT_EQ(saved(document(1, {line(kOil, "Ltr", "1", "1")})), 3);
    EXPECT_EQ(store().nextDocNo(), 4);
}

TEST_P(ConsumptionSaveTest, AConsumptionIsCostedByTheEngineAndAnAdjustmentKeepsItsCost)
{
    receive(1, kSoap, 100, "1.5");
    const std::int64_t consumption = saved(document(1, {line(kSoap, "Ctn", "12", "2")}));
    EXPECT_EQ(value("SELECT Cost FROM ICCNSD WHERE DocNo = ?", {int(consumption)}).toDouble(), 1.5);
    EXPECT_EQ(value("SELECT Amount FROM ICCNSD WHERE DocNo = ?", {int(consumption)}).toDouble(), 36);
    EXPECT_EQ(value("SELECT ConsType FROM ICCNSH WHERE DocNo = ?", {int(consumption)}).toInt(), 0);

    // An adjustment is costed from its own total, 100 / 4 = 25, although the stock was received at
    // 1.5.
    const std::int64_t adjustment =
        saved(document(1, {line(kSoap, "Pcs", "1", "4", "", "100")}, ConsumptionType::Adjustment));
    EXPECT_EQ(value("SELECT Cost FROM ICCNSD WHERE DocNo = ?", {int(adjustment)}).toDouble(), 25);
    EXPECT_EQ(value("SELECT Amount FROM ICCNSD WHERE DocNo = ?", {int(adjustment)}).toDouble(), 100);
    EXPECT_EQ(value("SELECT ConsType FROM ICCNSH WHERE DocNo = ?", {int(adjustment)}).toInt(), 1);

    // The load gives the type back, so a re-save keeps the hand-entered cost.
    auto loaded = store().load(adjustment, "ADMIN").document;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->header.type, ConsumptionType::Adjustment);
    ASSERT_EQ(loaded->lines.size(), 1u);
    EXPECT_EQ(loaded->lines[0].totalCost, dec("100"));
    EXPECT_EQ(loaded->lines[0].description, "Soap");
    EXPECT_EQ(saved(*loaded), adjustment);
    EXPECT_EQ(value("SELECT Cost FROM ICCNSD WHERE DocNo = ?", {int(adjustment)}).toDouble(), 25);
}

TEST_P(ConsumptionSaveTest, AnEditKeepsNumberAndVoucherLinkReplacesTheLinesAndClearsPosted)
{
    receive(1, kSoap, 100, "2");
    const std::int64_t number = saved(document(1, {line(kSoap, "Pcs", "1", "3"), line(kSoap, "Pcs", "1", "2")}));
    // Written with SQL, past the store, as if a voucher had been made. 3000000007 is beyond a
    // 32-bit signed integer, so a link cut to that size on the way would show.
    run("UPDATE ICCNSH SET Posted = 1, LinkDetID = 3000000007 WHERE DocNo = ?", {int(number)});
    auto loaded = store().load(number, "ADMIN").document;
    ASSERT_TRUE(loaded);
    loaded->lines.pop_back();
    // The two quantities add up to 0.666, stored as 0.67. Rounding each line to two decimals first
    // would give 0.33 + 0.33 = 0.66, so the total is rounded after adding.
    loaded->lines[0].qty = dec("0.333");
    loaded->lines.push_back(line(kSoap, "Pcs", "1", "0.333"));
    EXPECT_EQ(saved(*loaded), number);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSH").toInt(), 1);
    EXPECT_EQ(value("SELECT Posted FROM ICCNSH").toInt(), 0);
    EXPECT_EQ(value("SELECT LinkDetID FROM ICCNSH").toLongLong(), 3000000007LL);
    EXPECT_EQ(value("SELECT TotalQty FROM ICCNSH").toDouble(), 0.67);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSD WHERE DocNo = ? AND DocDate = ?", {int(number), kMarch5}).toInt(), 2);
}

TEST_P(ConsumptionSaveTest, AFailureAtTheThirdLineLeavesTheDocumentAsItWas)
{
    setOptions(1, 1, 0, 1, 0, 0);
    reopen();
    receive(1, kSoap, 100, "10000000");
    const std::int64_t number = saved(document(1, {line(kSoap, "Pcs", "1", "1")}));
    auto edited = store().load(number, "ADMIN").document;
    ASSERT_TRUE(edited);
    // Changed so that the header shows, too, whether a failed save was taken back.
    edited->header.narration = "Changed";
    // Qty x Cost x Conver beyond what a decimal holds, the quantities within the columns.
    run("INSERT INTO ICUNIT (ItemID, Unit, Conver) VALUES (?, 'Bulk', 100000)", {kSoap});
    // The third line comes to 100000 x 10000000 x 100000 = 10^17. The first two are fit to be
    // written, so the save has to undo its work as a whole when the third one fails.
    edited->lines = {line(kSoap, "Pcs", "1", "2"), line(kSoap, "Pcs", "1", "3"),
                     line(kSoap, "Bulk", "100000", "100000")};
    EXPECT_THROW(store().save(*edited, "ADMIN"), core::Error);
    EXPECT_EQ(value("SELECT Narration FROM ICCNSH").toString(), "Workshop");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSD").toInt(), 1);
    EXPECT_EQ(value("SELECT Qty FROM ICCNSD").toDouble(), 1);
}

TEST_P(ConsumptionSaveTest, AnEditedDocumentDeletedMeanwhileWritesNothing)
{
    setOptions(1, 1, 0, 1);
    reopen();
    auto gone = document(1, {line(kSoap, "Pcs", "1", "1")});
    // A number set makes the save a change of document 9. With no such document the result holds
    // neither a number nor a refusal, so callers have to test for both.
    gone.header.docNo = 9;
    const auto save = store().save(gone, "ADMIN");
    EXPECT_FALSE(save.number);
    EXPECT_FALSE(save.refusal);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSD").toInt(), 0);
}

TEST_P(ConsumptionSaveTest, DeletesTakeTheLinkedVoucherWithThem)
{
    setOptions(1, 1, 0, 1);
    reopen();
    const std::int64_t linked = saved(document(1, {line(kSoap, "Pcs", "1", "1")}));
    const std::int64_t plain = saved(document(1, {line(kOil, "Ltr", "1", "1")}));
    run("INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate, Posted) VALUES (3000000001, 'CN', 1, 3, ?, 1)", {kMarch5});
    run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount) VALUES (3000000001, 3000000001, '01-001-0001', 5)");
    // The link is the voucher's DetID, by which its header and detail rows are found. Posted is 1
    // here and does not stop the delete.
    run("UPDATE ICCNSH SET LinkDetID = 3000000001, Posted = 1 WHERE DocNo = ?", {int(linked)});
    EXPECT_FALSE(store().remove(linked, "ADMIN"));
    EXPECT_FALSE(store().remove(plain, "ADMIN"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSD").toInt(), 0);
}

TEST_P(ConsumptionSaveTest, TheDocumentChecksNameWhatIsMissing)
{
    setOptions(1, 1, 0, 1);
    reopen();
    // Each case spoils a fresh copy of a document that passes otherwise, so nothing carries over
    // to the next case. std::function gives the different lambdas one type for the array.
    const struct {
        const char* what;
        std::function<void(ConsumptionDocument&)> change;
        const char* message;
    } cases[] = {
        {"no cost centre", [](auto& d) { d.header.ccId.clear(); }, "Empty cost center can not be allowed."},
        {"no location", [](auto& d) { d.header.locId = 0; }, "Empty location can not be allowed."},
        {"no line", [](auto& d) { d.lines.clear(); }, "Empty voucher can not be saved."},
        {"unknown cost centre", [](auto& d) { d.header.ccId = "NONE"; }, "Cost center not found."},
        {"unknown location", [](auto& d) { d.header.locId = 8; }, "Location not found."},
        {"no date", [](auto& d) { d.header.docDate = QDate(); }, "Document date is not a valid date."},
        {"unknown item", [](auto& d) { d.lines[0].itemId = "09-09-09-0009"; }, "Item Code code can not be blank."},
        {"no unit", [](auto& d) { d.lines[0].unit.clear(); }, "Unit can not be blank."},
        {"adjustment of 0", [](auto& d) { d.header.type = ConsumptionType::Adjustment; d.lines[0].qty = 0; },
         "Quantity can not be zero in an adjustment."},
    };
    for (const auto& c : cases) {
        auto spoilt = document(1, {line(kSoap, "Pcs", "1", "1")});
        c.change(spoilt);
        EXPECT_EQ(refusal(spoilt), c.message) << c.what;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSH").toInt(), 0);
}

TEST_P(ConsumptionSaveTest, StockIsCheckedOverEveryLineWithTheNumberTaken)
{
    // 10 soap, and oil in two receipts: 12 without a serial and 1 as S-1, 13 together.
    receive(1, kSoap, 10, "2");
    receive(1, kOil, 12, "1");
    receive(1, kOil, 1, "1", "S-1");
    run("INSERT INTO ICUNIT (ItemID, Unit, Conver) VALUES (?, 'Drum', 12)", {kOil});
    const char* const short_ = "Item has not in balance and Negative Inventory not allowed.";
    // Quantities are turned into stock units and added up per item over the whole document: 6 + 6
    // = 12 soap is too much for 10, a drum of 12 fits the 13 oil. With several items each must
    // fit, so 14 oil is refused after 6 soap has passed.
    const struct {
        const char* what;
        std::vector<ConsumptionLine> lines;
        int errorOnEmptySerial;
        const char* message;
    } cases[] = {
        {"6 + 6 of 10", {line(kSoap, "Pcs", "1", "6"), line(kSoap, "Pcs", "1", "6")}, 0, short_},
        {"6 + 4 of 10", {line(kSoap, "Pcs", "1", "6"), line(kSoap, "Pcs", "1", "4")}, 0, ""},
        {"a carton of 12 of 10", {line(kSoap, "Ctn", "12", "1")}, 0, short_},
        {"a drum of 12 of 13", {line(kOil, "Drum", "12", "1")}, 0, ""},
        // A unit and conversion of the item's own, or none moves.
        {"the soap's carton on oil", {line(kOil, "Ctn", "12", "1")}, 0,
         "Unit Ctn with conversion 12 is not a unit of item 01-01-01-0002."},
        {"a carton of 10", {line(kSoap, "Ctn", "10", "1")}, 0,
         "Unit Ctn with conversion 10 is not a unit of item 01-01-01-0001."},
        {"6 of 10, then 14 of 13", {line(kSoap, "Pcs", "1", "6"), line(kOil, "Ltr", "1", "14")}, 0, short_},
        {"6 of 10, then 13 of 13", {line(kSoap, "Pcs", "1", "6"), line(kOil, "Ltr", "1", "13")}, 0, ""},
        {"no serial", {line(kOil, "Ltr", "1", "1")}, 1, "Serial No. does not exist."},
        {"a serial in stock", {line(kOil, "Ltr", "1", "1", "S-1")}, 1, ""},
        {"one serial on two lines", {line(kOil, "Ltr", "1", "1", "S-1"), line(kOil, "Ltr", "1", "1", "S-1")}, 1,
         "This Serialized Item has not in balance."},
        {"a serial not in stock", {line(kOil, "Ltr", "1", "1", "S-2")}, 1, "This Serialized Item has not in balance."},
    };
    for (const auto& c : cases) {
        setOptions(1, 1, 0, 0, c.errorOnEmptySerial);
        reopen();
        EXPECT_EQ(refusal(document(1, c.lines)).toStdString(), std::string(c.message)) << c.what;
        // Accepted cases leave documents behind that use up stock; without the deletes the 6 + 4
        // case would leave no soap for the later ones.
        run("DELETE FROM ICCNSD");
        run("DELETE FROM ICCNSH");
    }
}

TEST_P(ConsumptionSaveTest, AnEditedDocumentIsNotCountedAgainstItselfAndTheLocationIsCheckedAnew)
{
    receive(1, kSoap, 10, "2");
    const std::int64_t number = saved(document(1, {line(kSoap, "Pcs", "1", "8")}));
    auto edited = store().load(number, "ADMIN").document;
    ASSERT_TRUE(edited);
    // Stock is 10, of which this document holds 8. Counting its stored line too would make 18 and
    // refuse the change.
    edited->lines[0].qty = 10;
    EXPECT_EQ(saved(*edited), number);
    // Lines checked at location 1 do not pass at location 2, which has none.
    edited->header.locId = 2;
    EXPECT_EQ(refusal(*edited), "Item has not in balance and Negative Inventory not allowed.");
    EXPECT_EQ(value("SELECT LocID FROM ICCNSH").toInt(), 1);
}

TEST_P(ConsumptionSaveTest, LocationRightsHoldAtSaveLoadAndDelete)
{
    setOptions(1, 1, 0, 1);
    reopen();
    // The grants made here do not let CLERK use location 1; it is refused just as NOBODY is.
    grantLocation("CLERK", 1, 1);
    grantLocation("CLERK", 1, 2);
    const std::int64_t number = saved(document(1, {line(kSoap, "Pcs", "1", "1")}));
    const QString refused = "You are not authorized to use this location.";
    const struct {
        const char* user;
        bool may;
    } cases[] = {{"ADMIN", true}, {"STORE", true}, {"CLERK", false}, {"NOBODY", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(document(1, {line(kSoap, "Pcs", "1", "1")}), c.user), c.may ? "" : refused) << c.user;
        const auto load = store().load(number, c.user);
        EXPECT_EQ(load.document.has_value(), c.may) << c.user;
        EXPECT_EQ(load.refusal ? load.refusal->message : QString(), c.may ? "" : refused) << c.user;
        // Deletes are tried here for refused users only, as the later rounds still load the
        // document; STORE deletes it after the loop.
        if (!c.may) {
            const auto refusedDelete = store().remove(number, c.user);
            ASSERT_TRUE(refusedDelete) << c.user;
            EXPECT_EQ(refusedDelete->message, refused);
            EXPECT_EQ(refusedDelete->title, "Find Loc");
        }
    }
    EXPECT_FALSE(store().remove(number, "STORE"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSH WHERE DocNo = ?", {int(number)}).toInt(), 0);
}

TEST_P(ConsumptionSaveTest, AnAdjustmentNeedsItsRight)
{
    setOptions(1, 1, 0, 1);
    reopen();
    const auto adjustment = document(1, {line(kSoap, "Pcs", "1", "4", "", "100")}, ConsumptionType::Adjustment);
    EXPECT_FALSE(store().mayAdjust("STORE"));
    EXPECT_EQ(refusal(adjustment, "STORE"), "You are not authorized to save adjustments.");
    // The administrator's check registered the key for the rights screen.
    EXPECT_TRUE(store().mayAdjust("ADMIN"));
    EXPECT_EQ(value("SELECT ModuleName FROM Objects WHERE ObjSName = 'ICONSTYP'").toString(), "Inventory");
    // The same store accepts the document without reopen(), so the right is read at the save and
    // not kept from before.
    grantRight("STORE", "ICONSTYP");
    EXPECT_EQ(refusal(adjustment, "STORE"), "");
}

TEST_P(ConsumptionSaveTest, AStoreFixedToOneLocationOpensTheDocumentsOfAnother)
{
    setOptions(1, 1, 0, 1);
    reopen();
    // Saved at location 2 while the options still allow it, before the store is fixed to one
    // location.
    const std::int64_t elsewhere = saved(document(2, {line(kSoap, "Pcs", "1", "1")}));
    setOptions(0, 1, 0, 1);
    reopen();
    const auto load = store().load(elsewhere, "ADMIN");
    ASSERT_TRUE(load.document);
    EXPECT_EQ(load.document->header.locId, 2);
    EXPECT_FALSE(load.refusal);
    // remove() answers with a refusal here: the document of another location can be opened but not
    // deleted, and its row stays.
    EXPECT_TRUE(store().remove(elsewhere, "ADMIN"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSH").toInt(), 1);
}

TEST_P(ConsumptionSaveTest, WithTheCurrentDateOnlyTheSaveTakesTheServersDate)
{
    setOptions(1, 1, 1, 1);
    reopen();
    // The document carries kMarch5, which the save replaces.
    saved(document(1, {line(kSoap, "Pcs", "1", "1")}));
    EXPECT_EQ(value("SELECT DocDate FROM ICCNSH").toDate(), QDate::currentDate());
}

TEST_P(ConsumptionSaveTest, TwoStationsSavingAtOnceTakeDistinctNumbers)
{
    // No reopen() follows, as each station reads the options itself with storeOptions().
    setOptions(1, 1, 0, 1);
    constexpr int kEach = 100;
    const auto failures = testsupport::runStationsTogether(connectionString(), 2, [](db::Connection& own, int station) {
        auto inventory = std::make_shared<common::Inventory>();
        inventory->setConnection(&own);
        inventory->storeOptions();
        auto cost = std::make_shared<costing::ItemCost>();
        cost->setConnection(own);
        auto store = std::make_shared<ConsumptionStore>(own, *inventory, *cost);
        // The store holds the options and the engine by reference: they live as long as the work.
        return [inventory, cost, store, station] {
            for (int i = 0; i < kEach; ++i) {
                // Two lines a document, so that lines written under a number another station also
                // took would show in the counts.
                auto made = document(1, {line(kSoap, "Pcs", "1", "1"), line(kOil, "Ltr", "1", "1")});
                made.header.narration = QString::number(station);
                const auto save = store->save(made, "ADMIN");
                // A save can end without a number and without throwing, so the work raises its own
                // error.
                if (!save.number)
                    throw core::Error("not saved");
            }
        };
    });
    for (const std::string& failure : failures)
        EXPECT_EQ(failure, "");
    EXPECT_EQ(value("SELECT COUNT(DISTINCT DocNo) FROM ICCNSH").toInt(), 2 * kEach);
    // No document holds lines of another: two each, of its own station.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSD").toInt(), 4 * kEach);
    // The total of 400 would also fit three lines in one document and one in another; grouping by
    // number rules that out.
    EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT DocNo FROM ICCNSD GROUP BY DocNo HAVING COUNT(*) <> 2) x").toInt(), 0);
}

// TEST_P bodies do not run until their suite is instantiated, so a new suite needs such a line of
// its own.
KESTRIX_BOTH_BACKENDS(ConsumptionSaveTest);

}  // namespace
}  // namespace movements_test

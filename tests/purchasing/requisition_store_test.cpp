/*
 * Checks the requisition store against the database without a screen: numbering, saving and
 * loading, refusals, stock in hand and two stations saving at once. The helpers build documents
 * and split the outcome of a save in two: saved() expects a number, refusal() gives the message.
 * Rows that a test needs from elsewhere, such as orders naming a requisition, are written with SQL
 * or through the shared fixture.
 */
#include "purchasing_fixture.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "purchasing/requisitions/requisition_store.h"
#include "support/concurrent_stations.h"
#include "support/decimal_literal.h"

#include <memory>

namespace purchasing_test {
namespace {

using purchasing::requisitions::RequisitionDocument;
using purchasing::requisitions::RequisitionLine;
using purchasing::requisitions::RequisitionStore;

class RequisitionStoreTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // GTEST_SKIP and fatal failures return from the base's SetUp alone; without this check the
        // store would be built for a test that is not to run.
        if (IsSkipped() || HasFatalFailure())
            return;
        store_ = std::make_unique<RequisitionStore>(connection());
    }
    void TearDown() override
    {
        // The store works over the base's connection, so it goes first.
        store_.reset();
        PurchasingTest::TearDown();
    }
    RequisitionStore& store() { return *store_; }

    // The quantity is in the line's own unit but the stock in hand is in stock units: line(kSoap,
    // "Ctn", "12", "2", "10") is 24 pieces asked with 10 held, so 1.1667 cartons are required.
    // Being static, it can be called from the station threads without the fixture.
    static RequisitionLine line(const char* itemId, const char* unit, const char* conver, const char* qty,
                                const char* inHand = "0")
    {
        RequisitionLine made{itemId, {}, unit, dec(conver), dec(qty), {}, dec(inHand), {}};
        made.computeRequired();
        return made;
    }
    // A docNo of 0 makes the store give the next number; any other is taken as an existing
    // requisition to be written again.
    static RequisitionDocument requisition(int locId, std::vector<RequisitionLine> lines, std::int64_t docNo = 0)
    {
        RequisitionDocument made;
        made.header.docNo = docNo;
        made.header.locId = locId;
        made.header.docDate = kMarch5;
        made.header.narration = "Shelves empty";
        made.lines = std::move(lines);
        return made;
    }
    std::int64_t saved(const RequisitionDocument& document)
    {
        const auto save = store().save(document, "ALI");
        // The message is read only when the expectation fails, so an empty refusal is not
        // dereferenced. A refused save gives 0, which is no valid number.
        EXPECT_FALSE(save.refusal) << save.refusal->message.toStdString();
        return save.number.value_or(0);
    }
    // An empty string means the document was not refused, and then it has been written.
    QString refusal(const RequisitionDocument& document)
    {
        const auto save = store().save(document, "ALI");
        return save.refusal ? save.refusal->message : QString();
    }

private:
    std::unique_ptr<RequisitionStore> store_;
};

TEST(RequisitionLineTest, TheRequiredQuantityIsWhatTheStockLeavesInTheLinesUnit)
{
    // The stock is divided by the conversion and taken from the quantity, never going below zero:
    // 3 asked with 4 in hand gives 0, not -1. Results are rounded to four places.
    const struct {
        const char* qty;
        const char* conver;
        const char* inHand;
        const char* required;
    } cases[] = {
        {"10", "1", "4", "6"},
        {"3", "1", "4", "0"},
        {"2", "12", "10", "1.1667"},  // 24 pieces asked, 10 in hand: 14 pieces still required
        {"2", "12", "24", "0"},
        {"5", "1", "-3", "8"},        // stock below zero is made up too
        {"4", "0", "10", "4"},        // no conversion: nothing in the line's unit
    };
    for (const auto& c : cases) {
        // The required quantity starts at 99, a wrong value in each case, so a computation that
        // left the field alone would be noticed.
        RequisitionLine made{"x", {}, "U", dec(c.conver), dec(c.qty), {}, dec(c.inHand), dec("99")};
        made.computeRequired();
        EXPECT_EQ(made.qtyRequired, dec(c.required)) << c.qty << " of " << c.conver << " with " << c.inHand;
    }
}

TEST_P(RequisitionStoreTest, NumbersRunPerLocationAboveTheRequisitionsOrdersAndTransfersName)
{
    EXPECT_EQ(store().nextDocNo(1), 1);
    EXPECT_EQ(saved(requisition(1, {line(kOil, "Ltr", "1", "5")})), 1);
    // No requisition 4 is stored at location 1, but an order there names it. The next number is
    // one above the highest in use or named, hence 5.
    run("INSERT INTO POH (LocID, DocNo, DocDate, ReqNo) VALUES (1, 1, ?, 4)", {kMarch5});
    EXPECT_EQ(store().nextDocNo(1), 5);
    // A transfer to location 1 naming 8 raises it again, to 9, and the save below takes exactly
    // that number.
    transfer(1, 8, kOil, 1);
    EXPECT_EQ(store().nextDocNo(1), 9);
    EXPECT_EQ(saved(requisition(1, {line(kOil, "Ltr", "1", "5")})), 9);
    // A transfer from location 1 names a requisition of its to-location.
    transfer(2, 20, kOil, 1);
    // Naming 20 counts for location 2 alone: location 1 goes on from its own 9.
    EXPECT_EQ(store().nextDocNo(1), 10);
    EXPECT_EQ(store().nextDocNo(2), 21);
}

TEST_P(RequisitionStoreTest, ARequisitionComesBackAsSavedWithItsLinesNumberedAboveAllOthers)
{
    // A line of another location and another document. Detail ids run across all locations, so the
    // first new line gets 41.
    run("INSERT INTO REQD (DetailID, DocNo, LocID, ItemID, Unit, Conver, Qty, QIH, QtyReq)"
        " VALUES (40, 99, 2, ?, 'Ltr', 1, 1, 0, 1)",
        {QString(kOil)});
    RequisitionDocument made = requisition(1, {line(kSoap, "Ctn", "12", "2", "10"), line(kOil, "Ltr", "1", "5")});
    made.lines[0].remarks = "urgent";
    const std::int64_t number = saved(made);
    EXPECT_EQ(value("SELECT COUNT(*) FROM REQH WHERE DocNo = ? AND arrivalDate IS NULL AND ReqNo = 0"
                    " AND Completed = 0 AND DbID = 3",
                    {int(number)})
                  .toInt(),
              1);
    // 1.1667 cartons and 5 litres are required, 6.1667 together, stored to two places.
    EXPECT_EQ(value("SELECT TotalQty FROM REQH WHERE DocNo = ?", {int(number)}).toDouble(), 6.17);
    EXPECT_EQ(value("SELECT MIN(DetailID) FROM REQD WHERE LocID = 1").toInt(), 41);

    std::optional<RequisitionDocument> loaded = store().load(number, 1);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->header.arrivalDate);
    ASSERT_EQ(loaded->lines.size(), 2u);
    // The helper left the description blank, so this text was filled in from the item on loading.
    EXPECT_EQ(loaded->lines[0].description, "Soap");
    EXPECT_EQ(loaded->lines[0].remarks, "urgent");
    EXPECT_EQ(loaded->lines[0].qtyInHand, dec("10"));
    EXPECT_EQ(loaded->lines[0].qtyRequired, dec("1.1667"));
    EXPECT_TRUE(store().isPending(number, 1));

    // The sales order number stored stays through a load and a save.
    run("UPDATE REQH SET ReqNo = 12 WHERE DocNo = ?", {int(number)});
    // Loaded again because the copy read before the update still holds 0, and saving that would
    // put the 0 back.
    loaded = store().load(number, 1);
    loaded->header.arrivalDate = QDate(2026, 3, 9);
    // The loaded document carries its number, so the save replaces it under the same one.
    EXPECT_EQ(saved(*loaded), number);
    EXPECT_EQ(value("SELECT ReqNo FROM REQH WHERE DocNo = ?", {int(number)}).toDouble(), 12);
    // The old lines go first: the new ones count from the highest left.
    EXPECT_EQ(value("SELECT MIN(DetailID) FROM REQD WHERE LocID = 1").toInt(), 41);
    EXPECT_EQ(value("SELECT COUNT(*) FROM REQD WHERE LocID = 1").toInt(), 2);
    EXPECT_EQ(store().load(number, 1)->header.arrivalDate, QDate(2026, 3, 9));
}

TEST_P(RequisitionStoreTest, ARequisitionCompletedOrDeletedMeanwhileIsNotWrittenAgain)
{
    // All 3 asked are in hand, so nothing is required; a requisition whose lines all come to zero
    // counts as empty.
    EXPECT_EQ(refusal(requisition(1, {line(kOil, "Ltr", "1", "3", "3")})), "Empty voucher can not be saved.");
    const std::int64_t number = saved(requisition(1, {line(kOil, "Ltr", "1", "5")}));
    // A copy as a screen would hold it while the stored row changes underneath.
    const RequisitionDocument edited = *store().load(number, 1);

    run("UPDATE REQH SET Completed = 1 WHERE DocNo = ?", {int(number)});
    EXPECT_FALSE(store().isPending(number, 1));
    EXPECT_EQ(refusal(edited), "The requisition has been completed: it can no longer be changed.");
    // remove() gives back a refusal when it declines and nothing when it has deleted, as the call
    // further down shows.
    EXPECT_EQ(store().remove(number, 1)->message, "The requisition has been completed: it can no longer be changed.");
    EXPECT_EQ(value("SELECT Completed FROM REQH WHERE DocNo = ?", {int(number)}).toInt(), 1);

    run("UPDATE REQH SET Completed = 0 WHERE DocNo = ?", {int(number)});
    EXPECT_FALSE(store().remove(number, 1));
    EXPECT_EQ(value("SELECT COUNT(*) FROM REQD").toInt(), 0);
    // The copy still has its number, but the row is gone. The save must refuse, not bring the
    // deleted requisition back.
    EXPECT_EQ(refusal(edited), "Document not found.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM REQH").toInt(), 0);
}

TEST_P(RequisitionStoreTest, TheStockInHandCountsEveryLedgerRowOfTheLocation)
{
    EXPECT_EQ(store().qtyInHand(kSoap, 1), dec("0"));
    // 2 cartons of 12 are 24 pieces, less the 5 returned: 19. The 7 at location 2 stay out of it.
    receive(1, 0, kSoap, "Ctn", 12, 2);
    receive(1, 0, kSoap, "Pcs", 1, 5, true);
    receive(2, 0, kSoap, "Pcs", 1, 7);
    EXPECT_EQ(store().qtyInHand(kSoap, 1), dec("19"));
    EXPECT_EQ(store().qtyInHand(kSoap, 2), dec("7"));
    EXPECT_EQ(store().qtyInHand(kOil, 1), dec("0"));
    EXPECT_EQ(store().item(kSoap)->stockUnit, "Pcs");
    EXPECT_FALSE(store().item("8901"));  // a barcode is not an item code here
}

TEST_P(RequisitionStoreTest, TwoStationsSavingAtOnceShareNoNumberAndNoDetailId)
{
    // Each station saves 40 requisitions of two lines: 80 headers and 160 lines in all. Fewer
    // distinct detail ids than lines would mean that two stations took the same one.
    constexpr int kEach = 40;
    const auto failures = testsupport::runStationsTogether(connectionString(), 2, [](db::Connection& own, int station) {
        // The returned callable outlives this call and does the saving, so it shares ownership of
        // the store. Each station has a store on its own connection, as connections are not shared
        // between them.
        auto store = std::make_shared<RequisitionStore>(own);
        return [store, station] {
            for (int i = 0; i < kEach; ++i)
                if (!store->save(requisition(station + 1, {line(kOil, "Ltr", "1", "5"), line(kSoap, "Pcs", "1", "2")}),
                                 "ALI")
                         .number)
                    throw core::Error("not saved");
        };
    });
    // One entry comes back per station, and an empty one means it finished without an error.
    for (const std::string& failure : failures)
        EXPECT_EQ(failure, "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM REQH").toInt(), 2 * kEach);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT DetailID) FROM REQD").toInt(), 4 * kEach);
}

KESTRIX_BOTH_BACKENDS(RequisitionStoreTest);

}  // namespace
}  // namespace purchasing_test

/*
 * Tests the gate pass store without a screen: numbering, loading, refusals, approval, copying an
 * outward pass and two stations saving at once. pass() builds a valid document of two lines,
 * saved() stores it and gives its number, and the tests read back through the store or with plain
 * SQL. A document that breaks a rule comes back with a refusal, so a false result from remove()
 * means that the pass was deleted.
 */
#include "movements_fixture.h"

#include "core/error.h"
#include "inventory/movements/gatepasses/gatepass_store.h"
#include "support/concurrent_stations.h"
#include "support/decimal_literal.h"

namespace movements_test {
namespace {

using inventory::gatepasses::GatePassDocument;
using inventory::gatepasses::GatePassLine;
using inventory::gatepasses::GatePassStore;
using inventory::gatepasses::LineOrder;
using inventory::gatepasses::QV_INWARD;
using inventory::gatepasses::QV_OUTWARD;
using inventory::gatepasses::Returnable;

class GatePassStoreTest : public MovementsTest {
protected:
    void SetUp() override
    {
        MovementsTest::SetUp();
        // A skip or fatal failure in the base SetUp() ends that call alone, so it is asked for
        // again here; otherwise the store would be built on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        store_ = std::make_unique<GatePassStore>(connection());
        party_ = store_->addParty("hamid traders");
    }
    void TearDown() override
    {
        // The store was built on the fixture's connection, so it is released before the base tears
        // down.
        store_.reset();
        MovementsTest::TearDown();
    }

    // The document number stays unset, so a save makes a new pass. Descriptions are left empty for
    // a load to fill in, and item 0002 stands before 0001 so that saved order and item code order
    // differ.
    GatePassDocument pass(int typeId, Returnable returnable = Returnable::No) const
    {
        GatePassDocument made;
        made.header.typeId = typeId;
        made.header.docDate = kMarch5;
        made.header.partyId = party_;
        made.header.returnable = returnable;
        made.header.narration = "Pumps for repair";
        made.header.driverName = "Aslam";
        made.header.vehicleNo = "LEA-1234";
        made.lines = {{"01-01-01-0002", {}, "Ltr", 1, dec("2"), "P-7", "Leaking", {}},
                      {"01-01-01-0001", {}, "Ctn", 12, dec("1"), {}, {}, dec("3")}};
        return made;
    }
    std::int64_t saved(const GatePassDocument& document)
    {
        const auto save = store_->save(document, "ayesha");
        // The message is read when the check fails and not otherwise, so an absent refusal is
        // never dereferenced. A refused save then gives 0 and the test carries on.
        EXPECT_FALSE(save.refusal) << save.refusal->message.toStdString();
        return save.number.value_or(0);
    }

    std::unique_ptr<GatePassStore> store_;
    std::int64_t party_ = 0;
};

TEST_P(GatePassStoreTest, PassesAreNumberedPerTypeAndKeptApart)
{
    EXPECT_EQ(saved(pass(QV_INWARD)), 1);
    EXPECT_EQ(saved(pass(QV_OUTWARD)), 1);
    EXPECT_EQ(saved(pass(QV_OUTWARD)), 2);
    EXPECT_EQ(store_->nextDocNo(QV_INWARD), 2);
    EXPECT_EQ(store_->nextDocNo(QV_OUTWARD), 3);
    // Both types have a number 1. Removing the outward one leaves the inward pass and its two
    // lines in place.
    EXPECT_FALSE(store_->remove(1, QV_OUTWARD));
    EXPECT_TRUE(store_->load(1, QV_INWARD));
    EXPECT_FALSE(store_->load(1, QV_OUTWARD));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPD WHERE TypeID = 0").toInt(), 2);
    EXPECT_EQ(value("SELECT audituser FROM ICNSGPH WHERE TypeID = 0").toString(), "ayesha");
}

TEST_P(GatePassStoreTest, ALoadGivesBackWhatWasSavedInScreenOrder)
{
    const std::int64_t number = saved(pass(QV_OUTWARD, Returnable::Yes));
    auto loaded = store_->load(number, QV_OUTWARD);
    ASSERT_TRUE(loaded);
    const GatePassDocument& d = loaded->document;
    EXPECT_EQ(loaded->partyName, "HAMID TRADERS");
    EXPECT_FALSE(loaded->approved);
    EXPECT_EQ(d.header.returnable, Returnable::Yes);
    EXPECT_EQ(d.header.driverName, "Aslam");
    EXPECT_EQ(d.header.gpDocNo, 0);
    ASSERT_EQ(d.lines.size(), 2u);
    EXPECT_EQ(d.lines[0].itemId, "01-01-01-0002");
    EXPECT_EQ(d.lines[0].description, "Oil");
    EXPECT_EQ(d.lines[0].remarks, "Leaking");
    EXPECT_EQ(d.lines[1].conversion, dec("12"));
    EXPECT_EQ(d.lines[1].thans, dec("3"));
    EXPECT_EQ(d.lines[1].serialNo, "");
    // The sort commands reload by item code or description.
    EXPECT_EQ(store_->load(number, QV_OUTWARD, LineOrder::ItemCode)->document.lines[0].itemId, "01-01-01-0001");
    // Oil comes before Soap by description although its item code is the higher one.
    EXPECT_EQ(store_->load(number, QV_OUTWARD, LineOrder::Description)->document.lines[0].description, "Oil");
    // An edit keeps the mark and replaces the lines.
    loaded->document.lines.pop_back();
    // The loaded header carries its number, which makes this save an edit: the number stays, and
    // one line of two remains.
    EXPECT_EQ(saved(loaded->document), number);
    EXPECT_EQ(value("SELECT gptype FROM ICNSGPH WHERE TypeID = 1").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPD").toInt(), 1);
}

TEST_P(GatePassStoreTest, AnInwardPassIsNeverReturnable)
{
    // The mark is asked for but gptype is stored as 0: the store drops it from an inward pass
    // without a refusal.
    saved(pass(QV_INWARD, Returnable::Yes));
    EXPECT_EQ(value("SELECT gptype FROM ICNSGPH").toInt(), 0);
}

TEST_P(GatePassStoreTest, TheChecksNameWhatIsMissing)
{
    // Each case changes a fresh valid pass, so no fault carries over from the case before. Lines
    // that all have quantity 0 count as an empty voucher, just like no lines at all.
    const struct {
        const char* what;
        std::function<void(GatePassDocument&)> change;
        const char* message;
    } cases[] = {
        {"no party", [](auto& d) { d.header.partyId = 0; }, "Empty Party can not be allowed."},
        {"no quantity", [](auto& d) { for (auto& l : d.lines) l.qty = 0; }, "Empty voucher can not be saved."},
        {"no line", [](auto& d) { d.lines.clear(); }, "Empty voucher can not be saved."},
        {"unknown party", [](auto& d) { d.header.partyId = 99; }, "Party code not found."},
        {"no date", [](auto& d) { d.header.docDate = QDate(); }, "Document date is not a valid date."},
        {"unknown item", [](auto& d) { d.lines[0].itemId = "09-09-09-0009"; }, "Item Code code can not be blank."},
        {"no unit", [](auto& d) { d.lines[1].unit.clear(); }, "Unit can not be blank."},
    };
    for (const auto& c : cases) {
        auto spoilt = pass(QV_INWARD);
        c.change(spoilt);
        const auto save = store_->save(spoilt, "ayesha");
        // An accepted save gives an empty string, which matches none of the messages and so fails
        // its case.
        EXPECT_EQ(save.refusal ? save.refusal->message : QString(), c.message) << c.what;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPH").toInt(), 0);
}

TEST_P(GatePassStoreTest, APassApprovedAfterItsLoadIsNeitherSavedNorDeleted)
{
    const std::int64_t number = saved(pass(QV_OUTWARD));
    auto loaded = store_->load(number, QV_OUTWARD);
    ASSERT_TRUE(loaded);
    // The mark is set after the load, so the document in hand still says the pass is open. The
    // refusals below depend on the store reading the row again.
    run("UPDATE ICNSGPH SET Sign2 = 1");
    loaded->document.header.narration = "Changed";
    const auto save = store_->save(loaded->document, "ayesha");
    ASSERT_TRUE(save.refusal);
    EXPECT_EQ(save.refusal->message, "The gate pass is approved and can not be changed.");
    const auto refused = store_->remove(number, QV_OUTWARD);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "The gate pass is approved and can not be deleted.");
    EXPECT_EQ(value("SELECT Narration FROM ICNSGPH").toString(), "Pumps for repair");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPD").toInt(), 2);
    EXPECT_TRUE(store_->load(number, QV_OUTWARD)->approved);
    // Any other mark leaves the pass open.
    run("UPDATE ICNSGPH SET Sign2 = 2");
    EXPECT_FALSE(store_->load(number, QV_OUTWARD)->approved);
    EXPECT_FALSE(store_->remove(number, QV_OUTWARD));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICNSGPD").toInt(), 0);
}

TEST_P(GatePassStoreTest, PartiesAreAddedInCapitalsAndReturnablePassesGiveTheirLines)
{
    EXPECT_EQ(value("SELECT PartyName FROM ICNSGPP").toString(), "HAMID TRADERS");
    // Names need not be unique: the same name gives a second party with an id of its own.
    const std::int64_t again = store_->addParty("Hamid Traders");
    EXPECT_NE(again, party_);
    // A blank name throws, unlike a faulty document, which comes back as a refusal.
    EXPECT_THROW(store_->addParty("  "), core::Error);
    const std::int64_t plain = saved(pass(QV_OUTWARD));
    const std::int64_t returnable = saved(pass(QV_OUTWARD, Returnable::Yes));
    saved(pass(QV_INWARD));
    EXPECT_FALSE(store_->returnable(plain));
    EXPECT_FALSE(store_->returnable(0));
    const auto outward = store_->returnable(returnable);
    ASSERT_TRUE(outward);
    EXPECT_EQ(outward->document.header.partyId, party_);
    EXPECT_EQ(outward->partyName, "HAMID TRADERS");
    ASSERT_EQ(outward->document.lines.size(), 2u);
    // This line was saved with thans 3; returnable() hands it over with 0.
    EXPECT_EQ(outward->document.lines[1].thans, dec("0"));
    // Copied into an inward pass that names it.
    GatePassDocument inward = outward->document;
    // Number 0 makes the save take a new number. Left as loaded, it would ask for an edit.
    inward.header.docNo = 0;
    inward.header.typeId = QV_INWARD;
    inward.header.gpDocNo = returnable;
    const std::int64_t number = saved(inward);
    EXPECT_EQ(value("SELECT gpdocno FROM ICNSGPH WHERE TypeID = 0 AND DocNo = ?", {int(number)}).toInt(), returnable);
}

TEST_P(GatePassStoreTest, TwoStationsSavingAtOnceTakeDistinctNumbers)
{
    constexpr int kEach = 100;
    const GatePassDocument made = pass(QV_OUTWARD);
    // Each station has its own connection and store. The outer function prepares and the returned
    // one saves; the shared_ptr it captures keeps the store alive after the outer one has ended.
    const auto failures = testsupport::runStationsTogether(connectionString(), 2, [&](db::Connection& own, int) {
        auto store = std::make_shared<GatePassStore>(own);
        return [=] {
            for (int i = 0; i < kEach; ++i)
                if (!store->save(made, "ayesha").number)
                    throw core::Error("not saved");
        };
    });
    for (const std::string& failure : failures)
        EXPECT_EQ(failure, "");
    // Two stations with 100 saves each must give 200 distinct numbers; a number taken twice would
    // lower the count.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT DocNo) FROM ICNSGPH").toInt(), 2 * kEach);
    // Looks for passes that do not have exactly two lines, as saves mixed up with each other would
    // leave. The derived table is named because some databases insist on it.
    EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT DocNo FROM ICNSGPD GROUP BY DocNo HAVING COUNT(*) <> 2) x").toInt(), 0);
}

KESTRIX_BOTH_BACKENDS(GatePassStoreTest);

}  // namespace
}  // namespace movements_test

/*
 * Checks the assembly store without a screen: costing, numbering, editing, loading, deleting and
 * the refusals. Documents are built by the fixture, saved through the store and then compared with
 * the ICASMH header and ICASMD line rows, or with what load gives back. Expected outcomes arrive
 * in two ways: a rule that is broken comes back as a refusal with a message, while a failure in
 * the middle of writing is thrown as core::Error and must leave the tables as they were. Tests
 * that skip the receipts reopen the store under rules that let stock go negative.
 */
#include "assembly_store_fixture.h"

#include "core/error.h"
#include "platform/db/query.h"

namespace movements_test {
namespace {

// Adds nothing to the fixture; the name of its own lets these tests form a separate suite with its
// own instantiation.
class AssemblySaveTest : public AssemblyStoreTest {};

TEST_P(AssemblySaveTest, ComponentsAtCostProducedItemsShareTheTotalWasteAtNothing)
{
    receive(1, kSoap, 100, "1.5");
    receive(1, kOil, 100, "4");
    // Soap costs 2 cartons x 12 x 1.5 = 36 and oil 10 x 4 = 40, together 76. The 3 + 1 lamps share
    // that at 76 / 4 = 19 each, so their lines get 57 and 19, and the scrap gets nothing.
    const std::int64_t number = saved(document(
        1, {line(kSoap, "Ctn", "12", "2"), line(kOil, "Ltr", "1", "10")},
        {line(kLamp, "Pcs", "1", "3"), line(kLamp, "Pcs", "1", "1"), line(kScrap, "Kg", "1", "2", true)}));
    EXPECT_EQ(number, 1);
    db::Query lines(connection(), "SELECT TransType, Rate, Amount, DocDate FROM ICASMD WHERE LocID = 1 AND DocNo = 1"
                                  " ORDER BY DetailID");
    lines.exec();
    // Type, rate and amount in the order of DetailID, which is the order of writing: components
    // (9) first, then main products (7) and waste (8).
    const std::vector<std::tuple<int, const char*, const char*>> expected{
        {9, "1.5", "36"}, {9, "4", "40"}, {7, "19", "57"}, {7, "19", "19"}, {8, "0", "0"}};
    for (const auto& [type, rate, amount] : expected) {
        ASSERT_TRUE(lines.next());
        EXPECT_EQ(lines.integer("TransType"), type);
        EXPECT_EQ(lines.decimal("Rate"), dec(rate));
        EXPECT_EQ(lines.decimal("Amount"), dec(amount));
        EXPECT_EQ(lines.date("DocDate"), kMarch5);
    }
    // Guards against a sixth line, which the loop alone would not notice.
    EXPECT_FALSE(lines.next());
    EXPECT_EQ(value("SELECT Posted FROM ICASMH").toInt(), 0);
    EXPECT_EQ(value("SELECT ordno FROM ICASMH").toDouble(), 0);
    EXPECT_EQ(value("SELECT BomID FROM ICASMH").toInt(), 0);
    EXPECT_EQ(value("SELECT DbID FROM ICASMH").toInt(), 3);
    // The ledger sees the three kinds.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT DocType) FROM ICLEDG WHERE DocType IN (7, 8, 9)").toInt(), 3);
}

TEST_P(AssemblySaveTest, NumbersRunPerLocation)
{
    reopen({false, true});
    EXPECT_EQ(assemblies().nextDocNo(1), 1);
    const auto made = [](int locId) {
        return document(locId, {line(kSoap, "Pcs", "1", "1")}, {line(kLamp, "Pcs", "1", "1")});
    };
    EXPECT_EQ(saved(made(1)), 1);
    EXPECT_EQ(saved(made(1)), 2);
    EXPECT_EQ(saved(made(2)), 1);
    EXPECT_EQ(assemblies().nextDocNo(1), 3);
    // A location without assemblies starts at 1, whatever the numbers elsewhere.
    EXPECT_EQ(assemblies().nextDocNo(3), 1);
}

TEST_P(AssemblySaveTest, AnEditedPostedAssemblyKeepsItsVoucherLinkAndGetsNewLines)
{
    receive(1, kSoap, 100, "2");
    const std::int64_t number =
        saved(document(1, {line(kSoap, "Pcs", "1", "3")}, {line(kLamp, "Pcs", "1", "1")}));
    // No WHERE is needed, as this is the only assembly in the table.
    run("UPDATE ICASMH SET Posted = 1, LinkDetID = 3000000007");
    // An edit replaces the lines instead of updating them. Remembering the highest old id lets the
    // later count prove that no old row survived.
    const std::int64_t oldHighest = value("SELECT MAX(DetailID) FROM ICASMD").toLongLong();
    auto loaded = assemblies().load(1, number);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->linkDetId, 3000000007LL);
    loaded->document.components[0].qty = dec("4");
    // The loaded document still carries its number, which makes this save an edit of the same
    // assembly instead of a new one.
    EXPECT_EQ(saved(loaded->document), number);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMH").toInt(), 1);
    EXPECT_EQ(value("SELECT Posted FROM ICASMH").toInt(), 0);
    EXPECT_EQ(value("SELECT LinkDetID FROM ICASMH").toLongLong(), 3000000007LL);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMD WHERE DetailID <= ?", {qint64(oldHighest)}).toInt(), 0);
    // Four soap at 2 now cost 8, all of it on the single lamp.
    EXPECT_EQ(value("SELECT Amount FROM ICASMD WHERE TransType = 7").toDouble(), 8);
}

TEST_P(AssemblySaveTest, TheLoadGivesBackWhatWasSavedInOrder)
{
    reopen({false, true});
    auto made = document(1, {line(kSoap, "Ctn", "12", "2"), line(kOil, "Ltr", "1", "2.5")},
                         {line(kLamp, "Pcs", "1", "3"), line(kScrap, "Kg", "1", "2", true)});
    // No bill is saved in this test: the number is stored and read back as it stands.
    made.header.bomId = 4;
    made.header.bomQty = dec("2.5");
    made.header.ordNo = dec("17");
    made.components[0].serialNo = "SN-1";
    made.produced[0].engineNo = "EN-9";
    const std::int64_t number = saved(made);
    // An item removed since keeps its line, with no description.
    run("DELETE FROM ICITEM WHERE ItemID = ?", {kOil});
    const auto loaded = assemblies().load(1, number);
    ASSERT_TRUE(loaded);
    const AssemblyDocument& d = loaded->document;
    EXPECT_EQ(d.header.docDate, kMarch5);
    EXPECT_EQ(d.header.narration, "Lamps");
    EXPECT_EQ(d.header.bomId, 4);
    EXPECT_EQ(d.header.bomQty, dec("2.5"));
    EXPECT_EQ(d.header.ordNo, dec("17"));
    EXPECT_EQ(loaded->linkDetId, 0);
    ASSERT_EQ(d.components.size(), 2u);
    EXPECT_EQ(d.components[0].unit, "Ctn");
    EXPECT_EQ(d.components[0].serialNo, "SN-1");
    EXPECT_EQ(d.components[0].description, "Soap");
    EXPECT_EQ(d.components[1].itemId, kOil);
    EXPECT_EQ(d.components[1].description, "");
    ASSERT_EQ(d.produced.size(), 2u);
    EXPECT_FALSE(d.produced[0].waste);
    EXPECT_EQ(d.produced[0].engineNo, "EN-9");
    EXPECT_TRUE(d.produced[1].waste);
    // The same number under another location finds nothing, since both together make up the key.
    EXPECT_FALSE(assemblies().load(2, number));
}

TEST_P(AssemblySaveTest, AFailureAtTheThirdLineLeavesNothing)
{
    reopen({false, true});
    receive(1, kSoap, 100, "10000000");
    const std::int64_t number =
        saved(document(1, {line(kSoap, "Pcs", "1", "1")}, {line(kLamp, "Pcs", "1", "1")}));
    auto edited = assemblies().load(1, number);
    ASSERT_TRUE(edited);
    edited->document.header.narration = "Changed";
    // Qty x Conver x Rate beyond what a decimal holds, the quantities within the columns.
    run("INSERT INTO ICUNIT (ItemID, Unit, Conver) VALUES (?, 'Bulk', 100000)", {kSoap});
    // The first two lines are fine by themselves, so the failure comes only at the third and the
    // work done before it has to be undone.
    edited->document.components = {line(kSoap, "Pcs", "1", "2"), line(kSoap, "Pcs", "1", "3"),
                                   line(kSoap, "Bulk", "100000", "100000")};
    EXPECT_THROW(assemblies().save(edited->document, "ADMIN"), core::Error);
    EXPECT_EQ(value("SELECT Narration FROM ICASMH").toString(), "Lamps");
    // The two rows are the component and the lamp of the first save, so neither the removal of old
    // lines nor the writing of new ones has lasted.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMD").toInt(), 2);
    // A new one leaves no header either.
    edited->document.header.docNo = 0;
    EXPECT_THROW(assemblies().save(edited->document, "ADMIN"), core::Error);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMH").toInt(), 1);
}

TEST_P(AssemblySaveTest, SavingOrDeletingAnAssemblyGoneMeanwhileSaysSo)
{
    reopen({false, true});
    auto gone = document(1, {line(kSoap, "Pcs", "1", "1")}, {line(kLamp, "Pcs", "1", "1")});
    // A number other than 0 means an edit, and no assembly 9 exists. The store refuses instead of
    // creating it under that number.
    gone.header.docNo = 9;
    const auto save = assemblies().save(gone, "ADMIN");
    EXPECT_FALSE(save.number);
    ASSERT_TRUE(save.refusal);
    EXPECT_EQ(save.refusal->message, "Document not found.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMD").toInt(), 0);
    const auto removed = assemblies().remove(1, 9);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->message, "Document not found.");
}

TEST_P(AssemblySaveTest, TheDeleteTakesTheVoucherLinesVoucherLinesAndHeader)
{
    reopen({false, true});
    const std::int64_t linked = saved(document(1, {line(kSoap, "Pcs", "1", "1")}, {line(kLamp, "Pcs", "1", "1")}));
    // A second assembly at the same location shows that the delete goes by number and leaves its
    // neighbour alone.
    const std::int64_t kept = saved(document(1, {line(kOil, "Ltr", "1", "1")}, {line(kLamp, "Pcs", "1", "1")}));
    run("INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate, Posted) VALUES (3000000001, 'AS', 1, 3, ?, 1)",
        {kMarch5});
    run("INSERT INTO GLTRD (DetailID, DetID, AccountID, Amount) VALUES (3000000001, 3000000001, '01-001-0001', 5)");
    run("UPDATE ICASMH SET LinkDetID = 3000000001, Posted = 1 WHERE DocNo = ?", {int(linked)});
    // remove returns a refusal or nothing, so false here means that the delete went through.
    EXPECT_FALSE(assemblies().remove(1, linked));
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMH").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMD WHERE DocNo = ?", {int(kept)}).toInt(), 2);
    // Together with the count before it, this shows that the two remaining lines are those of the
    // kept assembly.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMD").toInt(), 2);
}

TEST_P(AssemblySaveTest, TheSaveChecksStockPerItemAndItsInput)
{
    receive(1, kSoap, 60, "1");
    // Gives the refusal's message, or an empty string when the save succeeded, so that each case
    // below fits in one comparison.
    const auto refusal = [&](const AssemblyDocument& d) {
        const auto save = assemblies().save(d, "ADMIN");
        return save.refusal ? save.refusal->message.toStdString() : std::string();
    };
    // Either line alone fits into the 60 in stock, but 30 + 31 = 61 does not: the quantities are
    // added up per item before the check.
    EXPECT_EQ(refusal(document(1, {line(kSoap, "Pcs", "1", "30"), line(kSoap, "Pcs", "1", "31")},
                               {line(kLamp, "Pcs", "1", "1")})),
              "Item 01-01-01-0001 has not in balance and Negative Inventory not allowed.");
    EXPECT_EQ(refusal(document(1, {line("99-99-99-9999", "Pcs", "1", "1")}, {line(kLamp, "Pcs", "1", "1")})),
              "Item Code code can not be blank.");
    EXPECT_EQ(refusal(document(7, {line(kSoap, "Pcs", "1", "1")}, {line(kLamp, "Pcs", "1", "1")})),
              "Location not found.");
    // Waste does not count as production, since it takes no cost and there would be no main item
    // to carry the total.
    EXPECT_EQ(refusal(document(1, {line(kSoap, "Pcs", "1", "1")}, {line(kScrap, "Kg", "1", "1", true)})),
              "Produced qty can not be blank.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMH").toInt(), 0);
    // Five cartons of twelve take the sixty there are.
    EXPECT_EQ(refusal(document(1, {line(kSoap, "Ctn", "12", "5")}, {line(kLamp, "Pcs", "1", "1")})), "");
}

KESTRIX_BOTH_BACKENDS(AssemblySaveTest);

}  // namespace
}  // namespace movements_test

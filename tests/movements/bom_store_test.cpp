/*
 * Saves, loads, changes and removes bills of material through bills() and reads the rows of ICBOMH
 * and ICBOMD back with SQL. The later tests hand a stored bill and a quantity to
 * assemblies().fillFromBill(), which returns produced and component lines, and the last one saves
 * an assembly made from them. SetUp adds two items and a unit to the base fixture's data, and
 * makeBillFour() builds the bill that several tests share. Bills are numbered from 1 upwards, so
 * the tests name them by number and count on starting with none.
 */
#include "assembly_store_fixture.h"

#include "support/concurrent_stations.h"

#include <set>

namespace movements_test {
namespace {

constexpr const char* kPart7 = "05-01-01-0007";
constexpr const char* kPart9 = "05-01-01-0009";

class BomStoreTest : public AssemblyStoreTest {
protected:
    void SetUp() override
    {
        AssemblyStoreTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone, so it has to be
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO ICITEM (ItemID, Descp, stockunit) VALUES ('05-01-01-0007', 'Wire', 'Mtr'),"
            " ('05-01-01-0009', 'Screw', 'Pcs')");
        run("INSERT INTO ICUNIT (ItemID, Unit, Conver) VALUES ('05-01-01-0009', 'Dozen', 12)");
    }
    // Bill 4 of the lamp: wire 2, screws 0.5 dozen, scrap -0.25.
    void makeBillFour()
    {
        // Three filler bills take numbers 1 to 3, so the next one saved is 4; this holds only when
        // no bill exists yet.
        for (int i = 0; i < 3; ++i)
            savedBill(bill({{kOil, "", "Ltr", dec("1"), dec("1")}}));
        // The scrap stands between the two components, so a fill has to sort lines by the sign of
        // the quantity, not by position.
        EXPECT_EQ(savedBill(bill({{kPart7, "", "Mtr", dec("1"), dec("2")},
                                  {kScrap, "", "Kg", dec("1"), dec("-0.25")},
                                  {kPart9, "", "Dozen", dec("12"), dec("0.5")}})),
                  4);
    }
};

TEST_P(BomStoreTest, BillsAreNumberedOneUpAndSavedWhole)
{
    EXPECT_EQ(bills().nextBomId(), 1);
    EXPECT_EQ(savedBill(bill({{kSoap, "", "Pcs", dec("1"), dec("2")}})), 1);
    EXPECT_EQ(savedBill(bill({{kSoap, "", "Pcs", dec("1"), dec("2")}})), 2);
    EXPECT_EQ(bills().nextBomId(), 3);
    auto loaded = bills().load(2);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->itemId, kLamp);
    ASSERT_EQ(loaded->lines.size(), 1u);
    EXPECT_EQ(loaded->lines[0].description, "Soap");
    // The loaded bill carries its number, so saving it changes bill 2 instead of adding bill 3.
    // Two rows afterwards, not three, show that the old lines are replaced.
    loaded->lines.push_back({kScrap, "", "Kg", dec("1"), dec("-2")});
    EXPECT_EQ(savedBill(*loaded), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICBOMD WHERE BomID = 2").toInt(), 2);
    EXPECT_EQ(value("SELECT Qty FROM ICBOMD WHERE BomID = 2 AND ItemID = ?", {kScrap}).toDouble(), -2);
    EXPECT_EQ(value("SELECT AuditUser FROM ICBOMH WHERE BomID = 2").toString(), "ADMIN");
    EXPECT_FALSE(bills().load(9));
}

TEST_P(BomStoreTest, TheChecksNameWhatIsMissing)
{
    const auto refusal = [&](const BomDocument& b) {
        const auto save = bills().save(b, "ADMIN");
        return save.refusal ? save.refusal->message.toStdString() : std::string();
    };
    // A code of nothing but mask characters counts as no item, while a filled-in code that matches
    // no item gets its own message two checks below.
    EXPECT_EQ(refusal(bill({{kSoap, "", "Pcs", dec("1"), dec("1")}}, "__-__-__-____")), "BOM Header is empty.");
    EXPECT_EQ(refusal(bill({})), "Empty document can not be saved.");
    EXPECT_EQ(refusal(bill({{kSoap, "", "Pcs", dec("1"), dec("1")}}, "77-77-77-7777")),
              "Invalid input. Item code not found.");
    // Zero counts as a blank quantity; a negative one passes, as by-products are entered that way.
    EXPECT_EQ(refusal(bill({{kSoap, "", "Pcs", dec("1"), dec("0")}})), "Quantity can not be blank.");
    EXPECT_EQ(refusal(bill({{kSoap, "", "", dec("1"), dec("1")}})), "Unit can not be blank.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICBOMH").toInt(), 0);
    BomDocument gone = bill({{kSoap, "", "Pcs", dec("1"), dec("1")}});
    // A number set by hand asks for a change of that bill, so a missing bill 5 is refused and not
    // added.
    gone.bomId = 5;
    EXPECT_EQ(refusal(gone), "Document not found.");
}

TEST_P(BomStoreTest, ABillThatAssembliesNameIsNotDeleted)
{
    makeBillFour();
    reopen({false, true});
    auto made = document(1, {line(kSoap, "Pcs", "1", "1")}, {line(kLamp, "Pcs", "1", "1")});
    made.header.bomId = 4;
    saved(made);
    const auto refused = bills().remove(4);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "Bill of Material 4 can not be deleted: it is used by assemblies.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICBOMD WHERE BomID = 4").toInt(), 3);
    EXPECT_EQ(bills().nextBomId(), 5);
    // remove() returns a refusal or nothing: bill 3 is named by no assembly, so it goes with its
    // lines, and a second try finds no document.
    EXPECT_FALSE(bills().remove(3));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICBOMH WHERE BomID = 3").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICBOMD WHERE BomID = 3").toInt(), 0);
    EXPECT_EQ(bills().remove(3)->message, "Document not found.");
}

TEST_P(BomStoreTest, TwoStationsAddingBillsAtOnceTakeDistinctNumbers)
{
    constexpr int kEach = 40;
    const auto failures = testsupport::runStationsTogether(connectionString(), 2, [](db::Connection& own, int) {
        // The shared pointer keeps the store alive in the returned work after this setup lambda
        // has ended.
        auto store = std::make_shared<BomStore>(own);
        return [store] {
            for (int i = 0; i < kEach; ++i) {
                const auto save = store->save(bill({{kSoap, "", "Pcs", dec("1"), dec("1")}}), "ADMIN");
                if (!save.bomId)
                    throw std::runtime_error("a bill was not saved");
            }
        };
    });
    for (const std::string& failure : failures)
        EXPECT_EQ(failure, "");
    // Two stations of 40 give 80 distinct numbers with 80 as the highest, so none was used twice
    // and none was left out.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT BomID) FROM ICBOMH").toInt(), 2 * kEach);
    EXPECT_EQ(value("SELECT MAX(BomID) FROM ICBOMH").toInt(), 2 * kEach);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICBOMD").toInt(), 2 * kEach);
}

TEST_P(BomStoreTest, FillsFromBillFour)
{
    makeBillFour();
    receive(1, kPart7, 100, "3");
    // Each row holds the quantity, the produced lines and the components. For 10 lamps the bill
    // gives 10 x 0.25 = 2.5 scrap, 10 x 2 = 20 wire and 10 x 0.5 = 5 dozen screws.
    for (const auto& [qty, produced, components] :
         std::vector<std::tuple<const char*, std::vector<std::pair<const char*, const char*>>,
                                std::vector<std::pair<const char*, const char*>>>>{
             {"10", {{kLamp, "10"}, {kScrap, "2.5"}}, {{kPart7, "20"}, {kPart9, "5"}}},
             {"0.5", {{kLamp, "0.5"}, {kScrap, "0.125"}}, {{kPart7, "1"}, {kPart9, "0.25"}}}}) {
        AssemblyDocument header = document(1, {}, {});
        const auto fill = assemblies().fillFromBill(4, dec(qty), header.header);
        ASSERT_TRUE(fill.lines) << qty;
        const AssemblyDocument& d = *fill.lines;
        ASSERT_EQ(d.produced.size(), produced.size());
        for (std::size_t row = 0; row < produced.size(); ++row) {
            EXPECT_EQ(d.produced[row].itemId, produced[row].first);
            EXPECT_EQ(d.produced[row].qty, dec(produced[row].second)) << qty;
            EXPECT_EQ(d.produced[row].waste, row > 0);
        }
        EXPECT_EQ(d.produced[0].unit, "Pcs");
        EXPECT_EQ(d.produced[0].conversion, dec("1"));
        EXPECT_EQ(d.produced[0].description, "Lamp");
        ASSERT_EQ(d.components.size(), components.size());
        for (std::size_t row = 0; row < components.size(); ++row) {
            EXPECT_EQ(d.components[row].itemId, components[row].first);
            EXPECT_EQ(d.components[row].qty, dec(components[row].second)) << qty;
        }
        // The line keeps the bill's unit: 5 dozen at conversion 12, not 60 pieces.
        EXPECT_EQ(d.components[1].unit, "Dozen");
        EXPECT_EQ(d.components[1].conversion, dec("12"));
        EXPECT_EQ(d.components[0].cost, dec("3"));
        EXPECT_EQ(d.components[1].cost, dec("0"));
    }
}

TEST_P(BomStoreTest, FillsWithoutByProductsOrComponentsAndRefusesNoQuantity)
{
    const std::int64_t components = savedBill(bill({{kSoap, "", "Pcs", dec("1"), dec("2")}}));
    const std::int64_t byProducts = savedBill(bill({{kScrap, "", "Kg", dec("1"), dec("-1")}}));
    const auto header = document(1, {}, {}).header;
    auto fill = assemblies().fillFromBill(components, dec("3"), header);
    ASSERT_TRUE(fill.lines);
    EXPECT_EQ(fill.lines->produced.size(), 1u);
    EXPECT_EQ(fill.lines->components.size(), 1u);
    fill = assemblies().fillFromBill(byProducts, dec("3"), header);
    ASSERT_TRUE(fill.lines);
    EXPECT_EQ(fill.lines->produced.size(), 2u);
    EXPECT_TRUE(fill.lines->components.empty());
    fill = assemblies().fillFromBill(components, core::Decimal(), header);
    ASSERT_TRUE(fill.refusal);
    EXPECT_EQ(fill.refusal->message, "Bill of Material quantity must be entered.");
    EXPECT_EQ(fill.refusal->title, "Refresh");
    // An unknown bill gives neither lines nor a refusal. Bill 0 does the same even without a
    // quantity, so a missing bill is settled before the quantity is looked at.
    fill = assemblies().fillFromBill(77, dec("1"), header);
    EXPECT_FALSE(fill.lines);
    EXPECT_FALSE(fill.refusal);
    fill = assemblies().fillFromBill(0, core::Decimal(), header);
    EXPECT_FALSE(fill.lines);
    EXPECT_FALSE(fill.refusal);
}

TEST_P(BomStoreTest, AnAssemblyFilledFromABillSavesAtCost)
{
    makeBillFour();
    receive(1, kPart7, 100, "3");
    receive(1, kPart9, 100, "0.5");
    AssemblyDocument made = document(1, {}, {});
    made.header.bomId = 4;
    made.header.bomQty = dec("10");
    auto fill = assemblies().fillFromBill(4, dec("10"), made.header);
    ASSERT_TRUE(fill.lines);
    made.components = fill.lines->components;
    made.produced = fill.lines->produced;
    // 20 x 3 + 5 x 12 x 0.5 = 90 for ten lamps.
    EXPECT_EQ(made.componentCost(), dec("90"));
    EXPECT_EQ(saved(made), 1);
    EXPECT_EQ(value("SELECT Amount FROM ICASMD WHERE TransType = 7").toDouble(), 90);
    // The lamp's rate is the whole component cost over its quantity, 90 / 10 = 9; the 2.5 of scrap
    // takes no share.
    EXPECT_EQ(value("SELECT Rate FROM ICASMD WHERE TransType = 7").toDouble(), 9);
    EXPECT_EQ(value("SELECT bomqty FROM ICASMH").toDouble(), 10);
}

KESTRIX_BOTH_BACKENDS(BomStoreTest);

}  // namespace
}  // namespace movements_test

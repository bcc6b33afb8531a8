/*
 * Races two processes that save one-piece documents against the same 20 pieces of stock, first
 * with consumptions, then with assemblies. The test side receives the stock, starts both stations
 * by name with the connection string, and gets back how many saves went through. A station
 * prepares its own connection, store and document before it waits for the start, so the saves
 * overlap and the setup does not. The reported count is then held against the document headers and
 * the ledger.
 */
#include "movements_fixture.h"

#include "common/inventory.h"
#include "costing/document_costing.h"
#include "costing/item_cost.h"
#include "inventory/assembly/assembly_store.h"
#include "inventory/movements/consumptions/consumption_store.h"
#include "platform/db/connection.h"
#include "support/decimal_literal.h"
#include "support/station_processes.h"


namespace movements_test {
namespace {

const QString kRacedItem = QStringLiteral("01-01-01-0001");
// More than the 20 in stock, so a single station could use it up alone and still run into the
// refusal.
constexpr int kSavesEach = 40;

const QString kShortage = QStringLiteral("Item has not in balance and Negative Inventory not allowed.");
// The assembly store names the item in its refusal, so this station hands savesCounted a text of
// its own.
const QString kComponentShortage =
    QStringLiteral("Item 01-01-01-0001 has not in balance and Negative Inventory not allowed.");

QString consumeOne(const QStringList& arguments)
{
    // The first argument is the connection string that savedBy puts in the list. An open
    // connection cannot be shared between processes.
    db::Connection own(arguments.at(0));
    own.open();
    common::Inventory inventory;
    inventory.setConnection(&own);
    inventory.storeOptions();
    costing::ItemCost cost;
    cost.setConnection(own);
    cost.setCostingMethod(inventory.costingMethod());
    inventory::consumptions::ConsumptionStore store(own, inventory, cost);
    inventory::consumptions::ConsumptionDocument document;
    document.header = {0, kMarch5, "MAINT", 1, "Workshop"};
    document.lines.push_back({kRacedItem, {}, "Pcs", dec("1"), dec("1")});
    testsupport::waitForStart();
    return testsupport::savesCounted(kSavesEach, kShortage, [&] { return store.save(document, "ADMIN"); });
}
// Registered during static initialisation; the name must match the one the test passes to savedBy.
const testsupport::StationRegistration kConsumingStation("consume-one", consumeOne);

QString assembleOne(const QStringList& arguments)
{
    db::Connection own(arguments.at(0));
    own.open();
    costing::EngineCosting costing(inventory::assembly::kComponentLedgerType);
    costing.engine().setConnection(own);
    inventory::assembly::AssemblyStore store(own, costing, {false, false});
    inventory::assembly::AssemblyDocument document;
    document.header.locId = 1;
    document.header.docDate = kMarch5;
    inventory::assembly::AssemblyLine component;
    component.itemId = kRacedItem;
    component.unit = "Pcs";
    component.conversion = dec("1");
    component.qty = dec("1");
    document.components.push_back(component);
    // The copy keeps quantity 1 and conversion 1; the item and the unit are replaced.
    inventory::assembly::AssemblyLine made = component;
    made.itemId = "01-01-01-0002";
    made.unit = "Ltr";
    document.produced.push_back(made);
    testsupport::waitForStart();
    return testsupport::savesCounted(kSavesEach, kComponentShortage, [&] { return store.save(document, "ADMIN"); });
}
const testsupport::StationRegistration kAssemblingStation("assemble-one", assembleOne);

// Two workstations, each a process of its own, issuing 40 pieces one at a
// time against 20 in stock: the stock is checked where it is written, so 20
// are saved between them and the stock ends at 0, never below.
class StockRaceTest : public MovementsTest {
protected:
    int savedBy(const char* station)
    {
        // Received before the stations start, so both begin with the full 20.
        receive(1, kRacedItem, 20, "2");
        return testsupport::raceCountingStations(station, 2, {connectionString()});
    }
    QVariant stockLeft()
    {
        return value("SELECT ROUND(SUM(Qty * Conver), 4) FROM ICLEDG WHERE LocID = 1 AND ItemID = ?", {kRacedItem});
    }
};

// Two stations make 2 x 40 = 80 attempts: 20 are saved, 60 are refused, and 20 - 20 x 1 leaves 0.
TEST_P(StockRaceTest, TwoProcessesConsumingNeverTakeMoreThanTheStock)
{
    EXPECT_EQ(savedBy("consume-one"), 20);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSD").toInt(), 20);
    EXPECT_EQ(stockLeft().toDouble(), 0);
}

// The produced item is a different one, so its receipts do not enter stockLeft(), which sums the
// component alone.
TEST_P(StockRaceTest, TwoProcessesAssemblingNeverTakeMoreComponentsThanTheStock)
{
    EXPECT_EQ(savedBy("assemble-one"), 20);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICASMH").toInt(), 20);
    EXPECT_EQ(stockLeft().toDouble(), 0);
}

KESTRIX_BOTH_BACKENDS(StockRaceTest);

}  // namespace
}  // namespace movements_test

/*
 * Races two processes that transfer the same item, to check that the stock test and the write hold
 * together across connections. The test process sets the stock, starts the stations by name and
 * adds up their saves.
 */
#include "transfer_fixture.h"

#include "platform/db/connection.h"
#include "support/station_processes.h"

namespace transfers_test {
namespace {

// Runs in a station's own process, where the fixture's members do not exist, so it builds
// connection, options, costing and store itself from the connection string.
QString transferOne(const QStringList& arguments)
{
    db::Connection own(arguments.at(0));
    own.open();
    common::Inventory inventory;
    inventory.setConnection(&own);
    inventory.storeOptions();
    costing::EngineCosting costing(inventory::transfers::kTransferOut);
    costing.engine().setConnection(own);
    costing.engine().setCostingMethod(inventory.costingMethod());
    inventory::transfers::TransferStore store(own, inventory, costing);
    TransferDocument document;
    document.header.fromLocId = 1;
    document.header.toLocId = 2;
    document.header.docDate = QDate(2026, 3, 10);
    document.lines.push_back({kSoap, {}, "Pcs", dec("1"), dec("1")});
    // Everything slow is done before this point, so that the saves of both stations overlap.
    testsupport::waitForStart();
    return testsupport::savesCounted(40, "Item has not in balance and Negative Inventory not allowed.",
                                     [&] { return store.save(document, "ADMIN"); });
}
// The name must be the same as the one given to raceCountingStations.
const testsupport::StationRegistration kTransferringStation("transfer-one", transferOne);

class TransferRaceTest : public TransferTest {};

// Two workstations, each a process of its own, each transferring 40 pieces
// one at a time against 20 in stock: 20 are saved between them, and the
// from-location ends at 0, never below.
TEST_P(TransferRaceTest, TwoProcessesNeverTransferMoreThanTheStock)
{
    // 20 x 5.5 = 110 keeps the rate. Either station alone, with its 40 tries, could use up the
    // stock.
    run("UPDATE ICRECD SET Qty = 20, Amount = 110 WHERE ItemID = ?", {kSoap});
    EXPECT_EQ(testsupport::raceCountingStations("transfer-one", 2, {connectionString()}), 20);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICTRANH").toInt(), 20);
    EXPECT_EQ(value("SELECT ROUND(SUM(Qty * Conver), 4) FROM ICLEDG WHERE LocID = 1 AND ItemID = ?", {kSoap})
                  .toDouble(),
              0);
}

KESTRIX_BOTH_BACKENDS(TransferRaceTest);

}  // namespace
}  // namespace transfers_test

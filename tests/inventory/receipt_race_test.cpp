/*
 * Races two stations, each a process of its own, that send back the same item until the stock runs
 * out. The test receives 20 pieces, forbids negative stock and starts the stations; each opens its
 * own connection and store, waits for the common start and counts its saves. The saves counted,
 * the returns stored and the ledger's balance must then agree.
 */
#include "receipt_store_fixture.h"

#include "inventory/receipts/item_cost_adapter.h"
#include "platform/db/connection.h"
#include "support/station_processes.h"

namespace receipts_test {
namespace {

const QString kSoap = QStringLiteral("01-01-01-0001");

ReceiptDocument soapReturn()
{
    ReceiptDocument document;
    document.type = DocumentType::Return;
    document.header.locId = 1;
    document.header.docDate = QDate(2026, 3, 10);
    document.header.accountId = "02-001-0001";
    document.header.subAccId = 1;
    ReceiptLine line;
    line.itemId = kSoap;
    line.unit = "Pcs";
    line.quantity = dec("1");
    line.conversion = dec("1");
    line.rate = dec("10");
    line.amountFromRate();
    document.lines = {line};
    return document;
}

QString returnOne(const QStringList& arguments)
{
    db::Connection own(arguments.at(0));
    own.open();
    common::Inventory inventory;
    inventory.setConnection(&own);
    inventory.storeOptions();
    inventory::receipts::ItemCostAdapter costing;
    costing.engine().setConnection(own);
    costing.engine().setCostingMethod(inventory.costingMethod());
    inventory::receipts::ReceiptStore store(own, inventory, costing);
    const ReceiptDocument document = soapReturn();
    // Everything that takes time to set up is done before the wait, so that the saves of both
    // stations overlap.
    testsupport::waitForStart();
    return testsupport::savesCounted(
        40, "Line 1, 01-01-01-0001: Item has not in balance and Negative Inventory not allowed.",
        [&] { return store.save(document, "STORE"); });
}
const testsupport::StationRegistration kReturningStation("return-one", returnOne);

class ReceiptRaceTest : public ReceiptStoreTest {};

// Two workstations, each a process of its own, each sending back 40 pieces
// one at a time against 20 in stock: 20 go back between them, and the
// location ends at 0, never below.
TEST_P(ReceiptRaceTest, TwoProcessesNeverReturnMoreThanTheStock)
{
    ReceiptDocument received = soapReturn();
    received.type = DocumentType::Receipt;
    received.lines.front().quantity = dec("20");
    // The amount still stands for one piece, so it is worked out again for 20.
    received.lines.front().amountFromRate();
    ASSERT_TRUE(store().save(received, "STORE").number);
    // A station is handed only the connection string, so the setting must be in the database
    // before the race starts.
    run("UPDATE ICSETUP SET AllowNegative = 0");
    EXPECT_EQ(testsupport::raceCountingStations("return-one", 2, {connectionString()}), 20);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRETH").toInt(), 20);
    // Ledger quantities are signed: 20 received and twenty times 1 returned sum to 0.
    EXPECT_EQ(value("SELECT ROUND(SUM(Qty * Conver), 4) FROM ICLEDG WHERE LocID = 1 AND ItemID = ?", {kSoap})
                  .toDouble(),
              0);
}

KESTRIX_BOTH_BACKENDS(ReceiptRaceTest);

}  // namespace
}  // namespace receipts_test

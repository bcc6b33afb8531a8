#include "sale_store_fixture.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "support/ledger_documents.h"
#include "support/station_processes.h"

namespace {

const QString kShortage = QStringLiteral("Item A has not in balance and Negative Inventory not allowed.");

// Sells one fan at a time, 40 times, on a workstation of its own: the count
// saved; a sale neither saved nor refused for its stock fails the station.
QString sellOne(const QStringList& arguments)
{
    db::Connection own(arguments.at(0));
    own.open();
    costing::ItemCost cost;
    cost.setConnection(own);
    db::SavingConnection saving(own);
    pos::SaleDocument document;
    document.choices.locId = 1;
    document.choices.docDate = QDate(2026, 3, 2);
    document.choices.typeId = "CASH";
    document.lines = {saleLine("A", "1", "0")};
    document.totals.quantity = dec("1");
    pos::SaleSaveRequest request;
    request.document = &document;
    request.user = "ayesha";
    testsupport::waitForStart();
    int saved = 0;
    for (int i = 0; i < 40; ++i) {
        try {
            if (pos::saveSale(saving, cost, request).saved)
                ++saved;
        } catch (const core::Error& error) {
            if (error.description() != kShortage)
                throw;
        }
    }
    return QString::number(saved);
}
const testsupport::StationRegistration kSellingStation("sell-one", sellOne);

class SaleRaceTest : public SaleStoreTest {};

// Two workstations, each a process of its own, each selling 40 fans one at
// a time against 20 in stock: 20 are sold between them, and the location
// ends at 0, never below.
TEST_P(SaleRaceTest, TwoProcessesNeverSellMoreThanTheStock)
{
    testsupport::LedgerDocuments(connection()).receipt(1, 1, QDate(2026, 2, 1), "A", dec("20"), dec("1"), dec("100"));
    run("UPDATE ICSETUP SET AllowNegative = 0");
    EXPECT_EQ(testsupport::raceCountingStations("sell-one", 2, {connectionString()}), 20);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM PSSALEH"), QStringList{"20"});
    EXPECT_EQ(rows("SELECT ROUND(SUM(Qty * Conver), 4) FROM ICLEDG WHERE LocID = 1 AND ItemID = 'A'"),
              QStringList{"0"});
}

KESTRIX_BOTH_BACKENDS(SaleRaceTest);

}  // namespace

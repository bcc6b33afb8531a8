/*
 * Races two database sessions over one sale: a cashier completes its receipt while a second
 * station saves or deletes it. The cashier's thread updates the receipt inside a transaction and
 * raises a flag, the other thread then starts its change, and the cashier commits once that change
 * is waiting. Two atomic flags keep this order. The change must then fail with the locked message,
 * and the sale and its receipt must hold what they held before, apart from the completion.
 */
#include "sale_store_fixture.h"

#include "core/error.h"
#include "platform/db/transaction.h"
#include "pos/sales/sale_delete.h"
#include "pos/sales/sale_load.h"
#include "pos/sales/sale_store_receipt.h"

#include "support/concurrent_stations.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// What the sale's screen runs on its own connection once the cashier holds
// the receipt: the edited sale's save, or its deletion.
using SaleChange = std::function<void(db::Connection& own)>;

struct RaceCase {
    const char* name;
    SaleChange change;
};

// Saves sale 1 again at 2 x 450 = 900 in place of the stored 800, so a save that slipped through
// would show in the totals. The costing object uses the same connection as the save.
void saveEdited(db::Connection& own)
{
    costing::ItemCost cost;
    cost.setConnection(own);
    pos::SaleDocument edited;
    edited.choices.locId = 1;
    edited.choices.docNo = 1;
    edited.choices.docDate = QDate(2026, 3, 2);
    edited.choices.typeId = "CREDIT";
    edited.choices.customerId = 42;
    edited.kind.customerEnabled = true;
    edited.lines = {saleLine("A", "2", "450")};
    edited.totals.quantity = dec("2");
    edited.totals.amount = dec("900");
    edited.totals.billAmount = dec("900");
    pos::SaleSaveRequest request{&edited, {}, true, false, "ayesha"};
    pos::saveSale(own, cost, request);
}

// The load is part of the race too: it runs when the cashier already holds the receipt. A sale
// that isn't found throws its own text, which can't be mistaken for the expected refusal.
void deleteLoaded(db::Connection& own)
{
    const auto loaded = pos::loadSale(own, 1, 1, "ayesha");
    if (!loaded)
        throw core::Error(QStringLiteral("sale 1 was not found"));
    pos::deleteSale(own, *loaded, "ayesha");
}

const RaceCase kRaces[] = {
    {"save", saveEdited},
    {"delete", deleteLoaded},
};

// Whether another session waits for what this one holds (PostgreSQL); on
// SQLite the saver queues for the write lock as a whole, so its start is enough.
bool saverWaits(db::Connection& cashier, const std::atomic<bool>& saverStarted)
{
    if (cashier.backend() != db::Backend::PostgreSQL)
        return saverStarted;
    // Must run on the cashier's connection, because `pg_backend_pid()` names the session that
    // asks. Waits caused by other sessions are left out that way.
    return db::scalar(cashier, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE NOT granted"
                                              " AND pg_backend_pid() = ANY (pg_blocking_pids(pid))"))
               .toInt()
           > 0;
}

// Gives up after ten seconds without telling the caller, so a handshake that fails ends in the
// expectations below and not in a test that hangs.
void waitFor(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

// A cashier completes the sale's receipt on a second workstation while the
// sale, opened before, is saved or deleted: the change refuses as locked
// and the completion stands.
TEST_P(SaleStoreTest, ACompletionCommittedWhileTheSaleChangesLocksIt)
{
    for (const RaceCase& race : kRaces) {
        SCOPED_TRACE(race.name);
        // Each round needs a sale that gets number 1 again and a receipt not yet completed, so
        // what the round before left is removed, details ahead of headers.
        run("DELETE FROM PSPYRECD");
        run("DELETE FROM PSPYRECH");
        run("DELETE FROM PSSALED");
        run("DELETE FROM PSSALEH");
        ASSERT_EQ(save(creditSale("800", 42), cash("800")).docNo, 1);
        // The sale is open to changes before the race, so the refusal later can only stem from the
        // completion.
        ASSERT_TRUE(pos::saleIsEditable(connection(), 1, 1, "ayesha"));

        std::atomic<bool> completionHeld = false;
        std::atomic<bool> saverStarted = false;
        const auto failures = testsupport::runStationsTogether(
            connectionString(), 2, [&](db::Connection& own, int station) -> testsupport::StationWork {
                if (station == 0)
                    return [&] {
                        db::Transaction completion(own);
                        db::execute(own, QStringLiteral("UPDATE PSPYRECH SET Status = 1, ComNo = 1, CmpUser = 'sana'"
                                                        " WHERE LocID = 1 AND RecID = 1"));
                        // Raised after the update, when the row is already locked; raised sooner,
                        // the other station could get past the receipt first.
                        completionHeld = true;
                        // Committing before the change waits would only test a sale that was
                        // completed already.
                        waitFor([&] { return saverWaits(own, saverStarted); });
                        completion.commit();
                    };
                return [&] {
                    waitFor([&] { return completionHeld.load(); });
                    // Set ahead of the change, since the change blocks and on SQLite this flag is
                    // what the cashier looks at.
                    saverStarted = true;
                    race.change(own);
                };
            });
        ASSERT_EQ(failures.size(), 2u);
        EXPECT_EQ(failures[0], "");
        EXPECT_EQ(failures[1], "The payment receipt of sale 1 has been completed since the sale was opened;"
                               " the sale is kept as it was.");
        // 900 here would mean the edit was written, and no row that the sale was deleted.
        EXPECT_EQ(rows("SELECT totamt FROM PSSALEH"), QStringList({"800"}));
        EXPECT_EQ(rows("SELECT RecID, Status, ComNo, CmpUser, TotalAmt FROM PSPYRECH"),
                  QStringList({"1|1|1|sana|800"}));
        EXPECT_EQ(rows("SELECT Amount FROM PSPYRECD"), QStringList({"800"}));
    }
}

}  // namespace

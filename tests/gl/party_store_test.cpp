/*
 * Tests the party store directly, down to two connections adding parties at the same time. A
 * caller asks for the next id, fills a party and saves it, and the save returns the id really
 * used, which can differ from the one asked for. Callers therefore have to go on with the returned
 * id. Other tests cover which accounts may carry parties, how absent column values load, and what
 * keeps a party from being deleted. The setup's three accounts differ in their sub ledger and
 * location flags.
 */
#include "gl/subledgers/party_store.h"
#include "gl_database_test.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "support/concurrent_stations.h"

#include <memory>
#include <set>

#include <thread>

namespace {

class PartyStoreTest : public GlDatabaseTest {
protected:
    void SetUp() override
    {
        GlDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Just the first of these accepts parties: the second is bound to one location and the
        // third has no sub ledger.
        insertAccount("20-100-0001", true, false, "Debtors");
        insertAccount("20-100-0002", true, true, "Shop debtors");
        insertAccount("20-100-0003", false, false, "Plain");
    }
    static gl::Party party(const QString& name)
    {
        // The id is left for the test to set, as each one needs a different id before saving.
        gl::Party p;
        p.accountId = "20-100-0001";
        p.name = name;
        p.classId = "C";
        p.credit = core::Decimal::fromUnits(125000);
        p.ledgerType = 2;
        // The higher level is the id of another party under the same account, kept as text; "1"
        // leads to party 1's name.
        p.higherLevel = "1";
        return p;
    }
};

TEST_P(PartyStoreTest, OnlyControlAccountsOpenToTheLocationsAreAccepted)
{
    gl::PartyStore store(connection());
    EXPECT_EQ(store.controlAccountName("20-100-0001"), QString("Debtors"));
    EXPECT_FALSE(store.controlAccountName("20-100-0002"));
    EXPECT_FALSE(store.controlAccountName("20-100-0003"));
    EXPECT_FALSE(store.controlAccountName("99-999-9999"));
}

TEST_P(PartyStoreTest, NextIdIsTheHighestPlusOneGapsStay)
{
    gl::PartyStore store(connection());
    EXPECT_EQ(store.nextId("20-100-0001"), 1);
    insertParty("20-100-0001", 5);
    insertParty("20-100-0001", 17);
    // With 5 and 17 stored the answer is 18; the free numbers between them are not filled.
    EXPECT_EQ(store.nextId("20-100-0001"), 18);
}

TEST_P(PartyStoreTest, AFreeIdIsSavedAsTypedOneTakenMeanwhileMovesOn)
{
    insertSetup(6);
    insertParty("20-100-0001", 1, "First");
    insertParty("20-100-0001", 17, "Highest");
    gl::PartyStore store(connection());
    const struct {
        std::int64_t typed;
        // The cases build on each other. 5 and 25 are free and kept as typed; 17 is taken, and
        // since 25 is by then the highest, the party gets 26.
        std::int64_t saved;
    } cases[] = {{5, 5}, {25, 25}, {17, 26}};
    for (const auto& c : cases) {
        gl::Party p = party(QString("Typed %1").arg(c.typed));
        p.id = c.typed;
        // False marks the party as new, so an id already in use must lead to another id and not to
        // an overwrite.
        EXPECT_EQ(store.save(p, false), c.saved) << c.typed;
        EXPECT_EQ(store.load("20-100-0001", c.saved)->name, p.name) << c.typed;
    }
    // The party that held 17 first keeps its row.
    EXPECT_EQ(store.load("20-100-0001", 17)->name, "Highest");
    const auto loaded = store.load("20-100-0001", 5);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->classId, "C");
    EXPECT_EQ(loaded->credit, core::Decimal::fromUnits(125000));
    EXPECT_EQ(loaded->ledgerType, 2);
    EXPECT_EQ(store.higherLevelName("20-100-0001", loaded->higherLevel), "First");
    EXPECT_EQ(value("SELECT DbID FROM GLAMFSL WHERE SubAccID = 5").toInt(), 6);
}

TEST_P(PartyStoreTest, TheRowThereAtSaveDecidesBetweenRewriteAndAdd)
{
    insertParty("20-100-0001", 1, "Old");
    gl::PartyStore store(connection());
    gl::Party changed = party("New");
    changed.id = 1;
    // True marks a party that was loaded before, so the existing row is rewritten and the count
    // stays at 1.
    EXPECT_EQ(store.save(changed, true), 1);
    EXPECT_EQ(store.load("20-100-0001", 1)->name, "New");
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMFSL").toInt(), 1);
    changed.id = 9;
    EXPECT_EQ(store.save(changed, true), 9) << "a shown party removed meanwhile is added again";
    EXPECT_EQ(store.load("20-100-0001", 9)->name, "New");
}

TEST_P(PartyStoreTest, ColumnsLeftNullByOtherWritersLoadAsDefaults)
{
    insertParty("20-100-0001", 4, "Customer");
    gl::PartyStore store(connection());
    const auto loaded = store.load("20-100-0001", 4);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ntn, "");
    EXPECT_EQ(loaded->ledgerType, 0);
    // A missing class comes back as "A" and not as empty text, so the loaded record alone does not
    // tell it from a stored "A".
    EXPECT_EQ(loaded->classId, "A");
    EXPECT_EQ(store.higherLevelName("20-100-0001", loaded->higherLevel), "");
}

TEST_P(PartyStoreTest, APartyInUseIsNotDeleted)
{
    insertParty("20-100-0001", 1, "Parent");
    insertParty("20-100-0001", 2, "Child");
    insertParty("20-100-0001", 3, "Booked");
    insertParty("20-100-0001", 4, "Free");
    // HLV names party 1 as the parent of party 2, which alone is enough to block deleting party 1.
    run("UPDATE GLAMFSL SET HLV = '1' WHERE SubAccID = 2");
    insertVoucher("JV", 1, QDate(2026, 5, 1), "u", {{"20-100-0001", 3, amount(1)}});
    gl::PartyStore store(connection());

    // The parent has to be tried before the child is removed further down, since removing party 2
    // takes away the reference that blocks it.
    EXPECT_THROW(store.remove("20-100-0001", 1), core::Error);
    EXPECT_THROW(store.remove("20-100-0001", 3), core::Error);
    store.remove("20-100-0001", 4);
    // Having a parent does not block a deletion, so the child goes, and parties 1 and 3 remain.
    store.remove("20-100-0001", 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMFSL").toInt(), 2);
}

TEST_P(PartyStoreTest, TwoWorkstationsAddingUnderOneAccountGetTwoIds)
{
    // Both vectors have their full size before the threads start. Each thread writes to its own
    // index, so no lock is needed and no element moves.
    std::vector<std::int64_t> ids(2);
    std::vector<std::string> failures(2);
    std::vector<std::thread> workstations;
    for (int i = 0; i < 2; ++i)
        workstations.emplace_back([&, i] {
            try {
                // Each thread opens a connection of its own, as separate workstations would, so
                // the two saves compete in the database.
                db::Connection own(connectionString());
                own.open();
                gl::PartyStore store(own);
                gl::Party p = party(QString("Party %1").arg(i));
                p.id = store.nextId(p.accountId);
                ids[i] = store.save(p, false);
            } catch (const std::exception& error) {
                // An exception leaving a thread function would end the whole program, so its text
                // is kept and checked after the join.
                failures[i] = error.what();
            }
        });
    // The results may be read only after both joins; before that the threads could still be
    // writing them.
    for (std::thread& workstation : workstations)
        workstation.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMFSL WHERE AccountID = '20-100-0001'").toInt(), 2);
    // Two rows with a highest id of 2 mean ids 1 and 2: the loser of the race moved on by one and
    // left no gap.
    EXPECT_EQ(value("SELECT MAX(SubAccID) FROM GLAMFSL").toInt(), 2);
}

// Each station saves the id its screen proposes, as a user adding parties
// one after another does; losing that id to the other station never fails.
TEST_P(PartyStoreTest, TwoWorkstationsAddingManyPartiesLoseNone)
{
    constexpr int kStations = 2;
    constexpr int kParties = 200;
    const auto failures = testsupport::runStationsTogether(
        connectionString(), kStations, [](db::Connection& own, int station) -> testsupport::StationWork {
            // The returned work shares ownership of the store, which keeps it alive after this
            // setup lambda has ended.
            auto store = std::make_shared<gl::PartyStore>(own);
            return [store, station] {
                for (int i = 0; i < kParties; ++i) {
                    gl::Party p = party(QString("Station %1 party %2").arg(station).arg(i));
                    // Reading the id and saving are separate steps, so the other station can take
                    // the id in between. That is the collision this loop provokes again and again.
                    p.id = store->nextId(p.accountId);
                    store->save(p, false);
                }
            };
        });
    for (const auto& failure : failures)
        EXPECT_EQ(failure, "");
    // Expects 400 different ids and 400 different names. Repeated ids would lower the first count,
    // and an overwritten party the second.
    const QString all = QString::number(kStations * kParties);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT SubAccID) FROM GLAMFSL WHERE AccountID = '20-100-0001'").toString(), all);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT SubAccName) FROM GLAMFSL WHERE AccountID = '20-100-0001'").toString(), all);
}

KESTRIX_BOTH_BACKENDS(PartyStoreTest);

}  // namespace

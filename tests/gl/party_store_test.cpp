#include "gl/subledgers/party_store.h"
#include "gl_database_test.h"

#include "core/error.h"
#include "platform/db/connection.h"

#include <thread>

namespace {

class PartyStoreTest : public GlDatabaseTest {
protected:
    void SetUp() override
    {
        GlDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        insertAccount("20-100-0001", true, false, "Debtors");
        insertAccount("20-100-0002", true, true, "Shop debtors");
        insertAccount("20-100-0003", false, false, "Plain");
    }
    static gl::Party party(const QString& name)
    {
        gl::Party p;
        p.accountId = "20-100-0001";
        p.name = name;
        p.classId = "C";
        p.credit = core::Decimal::fromUnits(125000);
        p.ledgerType = 2;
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
    EXPECT_EQ(store.nextId("20-100-0001"), 18);
}

TEST_P(PartyStoreTest, AnAddTakesTheNextIdAtSaveAndLoadsBack)
{
    insertSetup(6);
    insertParty("20-100-0001", 1, "First");
    gl::PartyStore store(connection());
    gl::Party proposed = party("Second");
    proposed.id = 2;
    insertParty("20-100-0001", 2, "Added elsewhere meanwhile");

    const std::int64_t id = store.add(proposed);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(store.load("20-100-0001", 2)->name, "Added elsewhere meanwhile");
    const auto loaded = store.load("20-100-0001", 3);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "Second");
    EXPECT_EQ(loaded->classId, "C");
    EXPECT_EQ(loaded->credit, core::Decimal::fromUnits(125000));
    EXPECT_EQ(loaded->ledgerType, 2);
    EXPECT_EQ(store.higherLevelName("20-100-0001", loaded->higherLevel), "First");
    EXPECT_EQ(value("SELECT DbID FROM GLAMFSL WHERE SubAccID = 3").toInt(), 6);

    gl::Party typed = party("Typed above the rest");
    typed.id = 25;
    EXPECT_EQ(store.add(typed), 25);
}

TEST_P(PartyStoreTest, ColumnsLeftNullByOtherWritersLoadAsDefaults)
{
    insertParty("20-100-0001", 4, "Customer");
    gl::PartyStore store(connection());
    const auto loaded = store.load("20-100-0001", 4);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ntn, "");
    EXPECT_EQ(loaded->ledgerType, 0);
    EXPECT_EQ(loaded->classId, "A");
    EXPECT_EQ(store.higherLevelName("20-100-0001", loaded->higherLevel), "");
}

TEST_P(PartyStoreTest, UpdateRewritesAndRefusesAVanishedParty)
{
    insertParty("20-100-0001", 1, "Old");
    gl::PartyStore store(connection());
    gl::Party changed = party("New");
    changed.id = 1;
    store.update(changed);
    EXPECT_EQ(store.load("20-100-0001", 1)->name, "New");
    changed.id = 9;
    EXPECT_THROW(store.update(changed), core::Error);
    EXPECT_FALSE(store.load("20-100-0001", 9));
}

TEST_P(PartyStoreTest, APartyInUseIsNotDeleted)
{
    insertParty("20-100-0001", 1, "Parent");
    insertParty("20-100-0001", 2, "Child");
    insertParty("20-100-0001", 3, "Booked");
    insertParty("20-100-0001", 4, "Free");
    run("UPDATE GLAMFSL SET HLV = '1' WHERE SubAccID = 2");
    insertVoucher("JV", 1, QDate(2026, 5, 1), "u", {{"20-100-0001", 3, amount(1)}});
    gl::PartyStore store(connection());

    EXPECT_THROW(store.remove("20-100-0001", 1), core::Error);
    EXPECT_THROW(store.remove("20-100-0001", 3), core::Error);
    store.remove("20-100-0001", 4);
    store.remove("20-100-0001", 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMFSL").toInt(), 2);
}

TEST_P(PartyStoreTest, TwoWorkstationsAddingUnderOneAccountGetTwoIds)
{
    std::vector<std::int64_t> ids(2);
    std::vector<std::string> failures(2);
    std::vector<std::thread> workstations;
    for (int i = 0; i < 2; ++i)
        workstations.emplace_back([&, i] {
            try {
                db::Connection own(connectionString());
                own.open();
                gl::PartyStore store(own);
                gl::Party p = party(QString("Party %1").arg(i));
                p.id = store.nextId(p.accountId);
                ids[i] = store.add(p);
            } catch (const std::exception& error) {
                failures[i] = error.what();
            }
        });
    for (std::thread& workstation : workstations)
        workstation.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMFSL WHERE AccountID = '20-100-0001'").toInt(), 2);
    EXPECT_EQ(value("SELECT MAX(SubAccID) FROM GLAMFSL").toInt(), 2);
}

KESTRIX_BOTH_BACKENDS(PartyStoreTest);

}  // namespace

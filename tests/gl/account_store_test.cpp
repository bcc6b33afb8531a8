/*
 * Exercises AccountStore against a real database: saving, loading and deleting accounts, the
 * messages that refuse a save, and location names. Tests start from one complete account and alter
 * the fields under test, then compare either the raw GLAMF row or what load returns. The store
 * builds the account ID from the three segments, and that ID decides whether a save adds a row or
 * changes one. Deletion depends on what other tables refer to the account.
 */
#include "gl/setup/account_store.h"
#include "gl_database_test.h"
#include "support/builders/location.h"

#include "core/error.h"

namespace {

class AccountStoreTest : public GlDatabaseTest {
protected:
    // Complete enough to be saved as it stands, under the ID 01-001-0001. A test that expects a
    // refusal has to spoil it first.
    static gl::Account newAccount()
    {
        gl::Account account;
        account.segmentOne = "01";
        account.segmentTwo = "001";
        account.number = "0001";
        account.name = "Cash";
        return account;
    }
};

TEST_P(AccountStoreTest, ANewAccountGetsItsSegmentsCreationDayAndStamps)
{
    // The number given here must come back in the row's DbID, so it is set before the save.
    insertSetup(5);
    gl::AccountStore store(connection());
    store.save(newAccount(), "ayesha");

    db::Query row(connection(), "SELECT * FROM GLAMF WHERE AccountID = '01-001-0001'");
    row.exec();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text("Segment1"), "01");
    // The second segment is stored joined to the first, "01" and "001" giving "01-001", while the
    // first is stored alone.
    EXPECT_EQ(row.text("Segment2"), "01-001");
    EXPECT_EQ(row.date("CreationDate"), QDate::currentDate());
    // Fields the account leaves unset are written as 0 and not as null.
    EXPECT_EQ(row.integer("LocOnly"), 0);
    EXPECT_EQ(row.integer("LocID"), 0);
    EXPECT_EQ(row.integer("OptFld"), 0);
    EXPECT_EQ(row.text("AuditUser"), "ayesha");
    EXPECT_EQ(row.integer("DbID"), 5);
}

TEST_P(AccountStoreTest, LocationFieldsCountOnlyWithASubLedger)
{
    gl::AccountStore store(connection());
    gl::Account account = newAccount();
    account.subLedger = true;
    account.locationOnly = true;
    account.locationId = 3;
    account.subLedgerType = 2;
    store.save(account, "u");
    auto loaded = store.load("01-001-0001");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->locationOnly);
    EXPECT_EQ(loaded->locationId, 3);
    EXPECT_EQ(loaded->subLedgerType, 2);

    // The account still carries locationOnly and location 3, so the cleared values show that the
    // store drops them on saving once subLedger is off.
    account.subLedger = false;
    store.save(account, "u");
    loaded = store.load("01-001-0001");
    EXPECT_FALSE(loaded->locationOnly);
    EXPECT_EQ(loaded->locationId, 0);
    // Both saves had the same segments, so the second changed the row of the first.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMF").toInt(), 1);
}

TEST_P(AccountStoreTest, SaveRefusals)
{
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*change)(gl::Account&);
        const char* message;
    } cases[] = {
        {"no segment 1", [](gl::Account& a) { a.segmentOne.clear(); }, "Incomplete account code information."},
        {"no number", [](gl::Account& a) { a.number.clear(); }, "Incomplete account code information."},
        {"no name", [](gl::Account& a) { a.name.clear(); }, "Account Description can not be blank."},
        {"location only without location",
         [](gl::Account& a) {
             // The missing location is refused even though the account has no sub-ledger.
             a.locationOnly = true;
             a.subLedger = false;
         },
         "Location code can not be blank."},
        {"blank name is a name", [](gl::Account& a) { a.name = "   "; }, ""},
    };
    for (const auto& c : cases) {
        gl::Account account = newAccount();
        c.change(account);
        // An empty message means the account may be saved. The name is tested for being empty
        // without trimming, so three spaces pass.
        EXPECT_EQ(gl::AccountStore::saveMessage(account), c.message) << c.name;
    }
}

TEST_P(AccountStoreTest, AnAccountInUseIsNotDeleted)
{
    insertAccount("01-001-0001", true);
    insertAccount("01-001-0002");
    insertAccount("01-001-0003");
    insertParty("01-001-0001", 1);
    // The voucher line puts the second account in use, and the party does the same for the first.
    // The third has neither, so it can be deleted.
    insertVoucher("JV", 1, QDate(2026, 5, 1), "u", {{"01-001-0002", 0, amount(5)}});
    gl::AccountStore store(connection());

    // The text of the refusal matters here, so the error is caught by hand; EXPECT_THROW checks
    // just the type.
    try {
        store.remove("01-001-0001");
        FAIL() << "deleted an account with parties";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(),
                  "The account 01-001-0001 can not be deleted: it is used by sub-ledger accounts.");
    }
    EXPECT_THROW(store.remove("01-001-0002"), core::Error);
    store.remove("01-001-0003");
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLAMF").toInt(), 2);
    EXPECT_FALSE(store.load("01-001-0003"));
}

TEST_P(AccountStoreTest, LocationNames)
{
    testsupport::addLocation(connection(), 3, "Head Office");
    gl::AccountStore store(connection());
    EXPECT_EQ(store.locationName(3), QString("Head Office"));
    // An unknown location gives no value, which differs from a location with an empty name.
    EXPECT_FALSE(store.locationName(4));
}

KESTRIX_BOTH_BACKENDS(AccountStoreTest);

}  // namespace

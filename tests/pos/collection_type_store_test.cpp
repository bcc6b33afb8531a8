/*
 * Tests the store of collection types, kept per location and type in PSCOLL, on both backends. A
 * save ends in one of three ways: saved, refused with a message, or ignored because the key is
 * incomplete. The nature of the transaction type is passed beside the record and decides which
 * accounts it needs. Removal throws while customers or sales depend on the type, and the tests
 * look the row up again to see what a call has really done.
 */
#include "pos/setup/collection_type_store.h"
#include "pos_database_test.h"
#include "support/builders/customer.h"

#include "core/error.h"

#include <QDate>

namespace {

class CollectionTypeStoreTest : public PosDatabaseTest {};

TEST_P(CollectionTypeStoreTest, TheSaveRulesRefuseInOrder)
{
    const QString none;
    const QString control = "20-100-0001";
    const QString debtor = "20-200-0001";
    // A hire type needs both the control and the debtor account. Nature 2 needs the commission
    // account, whatever the others hold, and nature 1 needs the control account. Equal control and
    // debtor accounts are refused for nature 1 only; natures 0 and 2 may have them.
    const struct {
        int nature;
        bool hire;
        QString control;
        QString debtor;
        QString commission;
        const char* refusal;
    } cases[] = {
        {0, true, control, none, none, "Account code can't be blank."},
        {0, true, none, debtor, none, "Account code can't be blank."},
        {2, false, control, none, none, "Transaction type nature is Sales Commission, so Account Code must not be Blank"},
        {2, false, none, none, "41-100-0001", ""},
        {1, false, none, none, none, "Transaction type nature is Whole Sale, so Account Code must not be Blank"},
        {0, false, none, none, none, ""},
        {1, false, control, control, none, "Account Code and Rent Account must not be the same."},
        {0, false, control, control, none, ""},
        {2, false, control, control, "41-100-0001", ""},
        {1, true, control, debtor, none, ""},
    };
    pos::CollectionTypeStore store(connection());
    int typeNumber = 0;
    for (const auto& c : cases) {
        // Each case saves under its own type, T1, T2 and so on, so finding a row afterwards
        // depends on that case alone.
        pos::CollectionType type = collectionType(1, QString("T%1").arg(++typeNumber), c.control, c.debtor);
        type.hireSale = c.hire;
        type.accounts["CommDistr"] = c.commission;
        const pos::SaveOutcome outcome = store.save(type, c.nature);
        EXPECT_EQ(outcome.message, c.refusal) << typeNumber;
        EXPECT_EQ(outcome.isSaved(), QString(c.refusal).isEmpty()) << typeNumber;
        EXPECT_EQ(store.find(1, type.typeId).has_value(), outcome.isSaved()) << typeNumber;
    }
}

TEST_P(CollectionTypeStoreTest, NoLocationOrTypeSavesNothingSilently)
{
    pos::CollectionTypeStore store(connection());
    pos::CollectionType type = collectionType(0, "HIRE", {});
    // A hire type without accounts would be refused with a message. Being ignored instead shows
    // that the missing location or type is noticed before the account rules are applied.
    type.hireSale = true;
    EXPECT_EQ(store.save(type, 1).kind, pos::SaveOutcome::Kind::Ignored);
    type.locId = 1;
    type.typeId.clear();
    EXPECT_EQ(store.save(type, 1).kind, pos::SaveOutcome::Kind::Ignored);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSCOLL"), 0);
}

TEST_P(CollectionTypeStoreTest, ASaveAddsThenRewritesTheRowStamped)
{
    // The 7 given here is what a saved row is stamped with in DbID, as checked further down.
    insertSetup(7);
    pos::CollectionTypeStore store(connection());
    pos::CollectionType type = collectionType(2, "HIRE", "20-100-0001", "20-200-0001");
    type.accounts["SalesACC"] = "40-100-0001";
    type.surchargeAmount = *core::Decimal::parse("12.5");
    type.surchargePercent = 3;
    type.graceDays = 5;
    ASSERT_TRUE(store.save(type, 0).isSaved());
    // The second save has the same location and type, so it rewrites the row. Clearing an account
    // must overwrite the earlier code and not be taken as leaving it unchanged.
    type.accounts["SalesACC"] = "";
    type.graceDays = 9;
    ASSERT_TRUE(store.save(type, 0).isSaved());

    // Looked up in small letters: the type is found regardless of case and comes back as it was
    // stored.
    const auto stored = store.find(2, "hire");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->typeId, "HIRE");
    EXPECT_EQ(stored->account("SalesACC"), "");
    EXPECT_EQ(stored->controlAccount(), "20-100-0001");
    EXPECT_EQ(stored->hireDebtorAccount(), "20-200-0001");
    EXPECT_TRUE(stored->hireSale);
    EXPECT_EQ(stored->surchargeAmount, *core::Decimal::parse("12.5"));
    EXPECT_EQ(stored->surchargePercent, 3);
    EXPECT_EQ(stored->graceDays, 9);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSCOLL"), 1);
    EXPECT_EQ(count("SELECT DbID FROM PSCOLL"), 7);
    EXPECT_EQ(value("SELECT SysDate FROM PSCOLL").toString(), QDate::currentDate().toString("yyyyMMdd"));
    EXPECT_EQ(value("SELECT SalesACC FROM PSCOLL").toString(), "");
    // Reading a null as text also gives "", so only this check shows that a cleared account is
    // stored as empty text. The column below was never set by the test and is not null either.
    EXPECT_FALSE(value("SELECT SalesACC FROM PSCOLL").isNull());
    EXPECT_FALSE(value("SELECT fed FROM PSCOLL").isNull());
}

TEST_P(CollectionTypeStoreTest, ATypeWithCustomersIsNotDeleted)
{
    pos::CollectionTypeStore store(connection());
    insertCollectionType(collectionType(1, "HIRE", "20-100-0001", "20-200-0001"));
    insertCollectionType(collectionType(1, "CASH", "20-100-0002"));
    insertCollectionType(collectionType(2, "CASH", "20-100-0002"));
    insertCollectionType(collectionType(1, "WSCR", "20-100-0003"));
    insertCollectionType(collectionType(3, "CRED", "20-100-0004"));
    // This sale has customer 0, so the type is held by the sale itself and not by a customer.
    run("INSERT INTO PSSALEH (LocID, DocNo, TypeID, CustID) VALUES (3, 1, 'CRED', 0)");
    // The types are held in different ways: HIRE by a customer of its own, WSCR by a party under
    // its control account. CASH exists at locations 1 and 2 with one control account and one party
    // between them.
    testsupport::Customer(1, "HIRE", 1).insert(connection());
    insertParty("20-100-0002", 1);
    insertParty("20-100-0003", 1);

    EXPECT_THROW(store.remove(1, "HIRE"), core::Error);
    EXPECT_THROW(store.remove(1, "WSCR"), core::Error);
    EXPECT_THROW(store.remove(3, "CRED"), core::Error);
    // The customers of a shared control account are not this pair's alone.
    store.remove(1, "CASH");
    EXPECT_FALSE(store.find(1, "CASH"));
    // With location 1 gone, the party under 20-100-0002 can belong to this type only, so what was
    // allowed a moment ago is now refused.
    EXPECT_THROW(store.remove(2, "CASH"), core::Error);
    // That this removal throws is established above; here only the wording matters, with the type
    // and location filled in.
    try {
        store.remove(1, "HIRE");
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "The collection type HIRE of location 1 can not be deleted: it is used by customers.");
    }
    EXPECT_TRUE(store.find(1, "HIRE"));
}

KESTRIX_BOTH_BACKENDS(CollectionTypeStoreTest);

}  // namespace

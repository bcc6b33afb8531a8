/*
 * Checks the rules a payment mode must meet before it is saved, then the store's save, find and
 * remove against a real table. The rule cases call a plain function and need no database, while
 * the store cases read PSRECTYP directly to see what a save left behind.
 */
#include "pos/setup/payment_mode_store.h"
#include "pos_database_test.h"

#include "core/error.h"

#include <QDate>

namespace {

class PaymentModeStoreTest : public PosDatabaseTest {
protected:
    static pos::PaymentMode mode(const QString& account, std::int64_t subAccId)
    {
        return {2, 1, "Card terminal", account, subAccId, 1};
    }
};

TEST(PaymentModeRules, TheSaveMessagesComeInOrder)
{
    // Each row fills in one more field than the last, so the refusal moves on to the next gap; an
    // empty refusal means the mode is accepted.
    const struct {
        const char* description;
        const char* account;
        int subAccId;
        bool needsSubAccount;
        const char* refusal;
    } cases[] = {
        {"", "", 0, true, "Please enter payment mode description."},
        {"Cash", "", 0, true, "Please enter payment mode account code."},
        {"Cash", "10-100-0001", 0, true, "Please enter sub account code."},
        {"Cash", "10-100-0001", 3, true, ""},
        {"Cash", "10-100-0001", 0, false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pos::paymentModeRefusal({1, 1, c.description, c.account, c.subAccId, 0}, c.needsSubAccount),
                  c.refusal)
            << c.description << c.account << c.subAccId;
}

TEST_P(PaymentModeStoreTest, PlainAndSubLedgerModesAreSavedAndRewritten)
{
    insertSetup(5);
    pos::PaymentModeStore store(connection());
    store.save(mode("10-100-0001", 0));
    EXPECT_EQ(store.find(2, 1)->subAccId, 0);
    // Same location and mode number as the first save, so this has to rewrite that row: the count
    // below stays 1.
    store.save(mode("10-200-0001", 4));
    const auto stored = store.find(2, 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->description, "Card terminal");
    EXPECT_EQ(stored->accountId, "10-200-0001");
    EXPECT_EQ(stored->subAccId, 4);
    EXPECT_EQ(stored->modeType, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSRECTYP"), 1);
    EXPECT_EQ(count("SELECT dbID FROM PSRECTYP"), 5);
    EXPECT_EQ(value("SELECT SysDate FROM PSRECTYP").toString(), QDate::currentDate().toString("yyyyMMdd"));
    // Mode 1 exists at location 2 only, so the number alone must not find it.
    EXPECT_FALSE(store.find(1, 1));
}

TEST_P(PaymentModeStoreTest, AFailedSaveThrows)
{
    run("ALTER TABLE PSRECTYP RENAME TO PSRECTYPGONE");
    pos::PaymentModeStore store(connection());
    EXPECT_THROW(store.save(mode("10-100-0001", 0)), core::Error);
}

TEST_P(PaymentModeStoreTest, AModeNamedByReceiptLinesIsNotDeleted)
{
    pos::PaymentModeStore store(connection());
    store.save(mode("10-100-0001", 0));
    store.save({2, 2, "Cheque", "10-100-0001", 0, 2});
    // The line names mode 1 of location 2; mode 2 is left unnamed to show that it can still be
    // removed.
    run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Amount) VALUES (2, 1, 1, 100)");

    EXPECT_THROW(store.remove(2, 1), core::Error);
    EXPECT_TRUE(store.find(2, 1));
    store.remove(2, 2);
    EXPECT_FALSE(store.find(2, 2));
}

KESTRIX_BOTH_BACKENDS(PaymentModeStoreTest);

}  // namespace

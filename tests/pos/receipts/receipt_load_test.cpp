#include "receipt_store_fixture.h"

#include "pos/receipts/receipt_load.h"

#include <gtest/gtest.h>

namespace {

class ReceiptLoadTest : public ReceiptStoreTest {};

TEST_P(ReceiptLoadTest, AReceiptComesWithItsLinesSettingsAndShare)
{
    run("UPDATE PSCOLL SET SurAmt = 100, SurPer = 2, GraceDays = 5 WHERE LocID = 1 AND TypeID = 'HP'");
    plan(1, 20, "HP", 3, {.bill = "1000", .advance = "200", .hire = "200"});
    instalment(1, 20, 1, QDate(2026, 2, 1), "1000");
    receipt(1, 5, "HP", 3, {.total = "300", .surcharge = "15"});
    run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Descp, PDCDate, Amount) VALUES"
        " (1, 5, 1, NULL, NULL, 100), (1, 5, 2, 'C-9', ?, 200), (1, 5, 7, NULL, NULL, 50)",
        {QDate(2026, 3, 1)});
    receipt(1, 6, "HP", 3, {.total = "80", .saleNo = 21});
    receipt(1, 7, "ZZ", 4, {.total = "80"});

    const std::optional<pos::LoadedReceipt> loaded = pos::loadReceipt(connection(), 1, 5, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->receipt.surcharge, money("15"));
    EXPECT_EQ(loaded->storedTotal, money("300"));
    ASSERT_EQ(loaded->receipt.lines.size(), 2);  // mode 7 is not one of the location's
    EXPECT_EQ(loaded->receipt.lines.at(1).number, "C-9");
    EXPECT_EQ(loaded->receipt.lines.at(1).chequeDay(), QDate(2026, 3, 1));
    EXPECT_EQ(loaded->receipt.lines.at(1).modeType, 2);
    EXPECT_EQ(loaded->receipt.received(), money("300"));
    EXPECT_TRUE(loaded->settings.hireSale);
    EXPECT_EQ(loaded->settings.rates.monthlyAmount, money("100"));
    EXPECT_EQ(loaded->settings.rates.graceDays, 5);
    EXPECT_EQ(loaded->receipt.share.principalOf(1000), money("800"));

    // A sale's receipt only in the cashier's mode.
    EXPECT_FALSE(pos::loadReceipt(connection(), 1, 6, false));
    EXPECT_EQ(pos::loadReceipt(connection(), 1, 6, true)->receipt.docNo, 21);
    EXPECT_FALSE(pos::loadReceipt(connection(), 1, 99, true));

    // No collection type, no plan: no settings, all principal.
    const std::optional<pos::LoadedReceipt> bare = pos::loadReceipt(connection(), 1, 7, false);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->settings.accountId.isEmpty());
    EXPECT_FALSE(bare->settings.hireSale);
    EXPECT_EQ(bare->settings.rates.monthlyAmount, money("0"));
    EXPECT_EQ(bare->receipt.share.principalOf(1000), money("1000"));
    EXPECT_TRUE(bare->receipt.lines.empty());
}

KESTRIX_BOTH_BACKENDS(ReceiptLoadTest);

}  // namespace

/*
 * Checks that a stored receipt is read back together with all that its screen needs: its lines,
 * the settings of its collection type, the customer's instalments and the split between principal
 * and hire charges. Rows are written with fixture helpers and plain SQL, loaded through
 * loadReceipt, and compared field by field. The second test covers which source the amount owed is
 * taken from.
 */
#include "receipt_store_fixture.h"

#include "database/debtor_balance.h"
#include "pos/receipts/receipt_load.h"

#include <gtest/gtest.h>

namespace {

class ReceiptLoadTest : public ReceiptStoreTest {};

TEST_P(ReceiptLoadTest, AReceiptComesWithItsLinesSettingsAndShare)
{
    run("UPDATE PSCOLL SET SurAmt = 100, SurPer = 2, GraceDays = 5 WHERE LocID = 1 AND TypeID = 'HP'");
    // The bill less the advance leaves 800 principal, and 200 hire charges bring the plan to 1000,
    // so principalOf(1000) below is 800.
    plan(1, 20, "HP", 3, {.bill = "1000", .advance = "200", .hire = "200"});
    instalment(1, 20, 1, QDate(2026, 2, 1), "1000");
    receipt(1, 5, "HP", 3, {.total = "300", .surcharge = "15"});
    // The lines of modes 1 and 2 add up to the 300 received; the 50 under mode 7 must be left out.
    // No mode type is stored here, so the 2 expected below has to come from the payment mode
    // itself.
    run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Descp, PDCDate, Amount) VALUES"
        " (1, 5, 1, NULL, NULL, 100), (1, 5, 2, 'C-9', ?, 200), (1, 5, 7, NULL, NULL, 50)",
        {QDate(2026, 3, 1)});
    // Receipt 6 belongs to sale 21, and receipt 7 has a type without a collection type or plan;
    // each is loaded further down.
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
    EXPECT_TRUE(loaded->receipt.settings.hireSale);
    EXPECT_EQ(loaded->receipt.settings.rates.monthlyAmount, money("100"));
    EXPECT_EQ(loaded->receipt.settings.rates.graceDays, 5);
    EXPECT_EQ(loaded->receipt.share.principalOf(1000), money("800"));

    // A sale's receipt only in the cashier's mode.
    EXPECT_FALSE(pos::loadReceipt(connection(), 1, 6, false));
    // The last argument turns on the cashier's mode; receipt 6 is found with it and not without
    // it.
    EXPECT_EQ(pos::loadReceipt(connection(), 1, 6, true)->receipt.docNo, 21);
    EXPECT_FALSE(pos::loadReceipt(connection(), 1, 99, true));

    // No collection type, no plan: no settings, all principal.
    const std::optional<pos::LoadedReceipt> bare = pos::loadReceipt(connection(), 1, 7, false);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->receipt.settings.accountId.isEmpty());
    EXPECT_FALSE(bare->receipt.settings.hireSale);
    EXPECT_EQ(bare->receipt.settings.rates.monthlyAmount, money("0"));
    EXPECT_EQ(bare->receipt.share.principalOf(1000), money("1000"));
    EXPECT_TRUE(bare->receipt.lines.empty());
}

// What the customer owes comes from his instalments or his balance, but
// the stored due and surcharge stand, however the receipt's parts are read.
TEST_P(ReceiptLoadTest, TheStoredDueAndSurchargeStandOverTheInstalmentsReadToday)
{
    run("UPDATE PSCOLL SET SurAmt = 100, SurPer = 2, GraceDays = 5 WHERE LocID = 1 AND TypeID = 'HP'");
    plan(1, 20, "HP", 3, {.bill = "1000", .advance = "200", .hire = "200"});
    instalment(1, 20, 1, QDate(2026, 2, 1), "1000");
    instalment(1, 20, 2, QDate(2026, 5, 1), "500");
    sale(1, 9, "CS", 3, "1250");
    // An open hire receipt owes 1000 + 500 = 1500, although the second instalment falls due only
    // after the receipt's date. Once it is completed or post-dated, the stored 700 is used
    // instead.
    const struct {
        const char* what;
        const char* type;
        int status;
        int postDated;
        std::optional<core::Decimal> owed;  // nothing: his balance
    } cases[] = {
        {"open hire receipt: all his instalments", "HP", 0, 0, money("1500")},
        {"completed hire receipt: what was due", "HP", 1, 0, money("700")},
        {"post-dated hire receipt: what was due", "HP", 0, 1, money("700")},
        {"receipt of a type without plans: his balance", "CS", 0, 0, std::nullopt},
    };
    int recId = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        receipt(1, ++recId, c.type, 3, {.total = "300", .surcharge = "15", .status = c.status, .date = QDate(2026, 3, 1)});
        // The stored due of 700 differs from the 1500 of the instalments, so the maximum shows
        // which of the two was used.
        run("UPDATE PSPYRECH SET DueAmt = 700, PDC = ? WHERE RecID = ?", {c.postDated, recId});
        // Read after this case's receipt is in the table, so the balance here and the one found by
        // the load see the same rows.
        const core::Decimal owed = c.owed.value_or(database::DebtorBalance(connection(), 1, "CS", 3));
        const std::optional<pos::LoadedReceipt> loaded = pos::loadReceipt(connection(), 1, recId, true);
        ASSERT_TRUE(loaded);
        const pos::ReceiptDocument& receipt = loaded->receipt;
        EXPECT_EQ(receipt.dueAmt, money("700"));
        EXPECT_EQ(receipt.surcharge, money("15"));
        EXPECT_EQ(receipt.maxAmount, owed);
        EXPECT_EQ(receipt.completed, c.status == 1);
        EXPECT_EQ(receipt.postDated, c.postDated == 1);
        // Both instalments are loaded for a hire receipt even when the stored due sets the
        // maximum; a CS receipt has none.
        EXPECT_EQ(receipt.instalments.size(), std::string(c.type) == "HP" ? 2u : 0u);
        // The surcharge is added to what is owed: 1515 for the open hire receipt and 715 for the
        // other two.
        EXPECT_EQ(receipt.totals().maximum, owed + money("15"));
        if (std::string(c.type) == "HP") {
            EXPECT_EQ(receipt.share.principalOf(1000), money("800"));
        }
    }
}

KESTRIX_BOTH_BACKENDS(ReceiptLoadTest);

}  // namespace

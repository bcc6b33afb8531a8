/*
 * Checks what takeOrder and takeReceipt read from the database when a new document is to be filled
 * from an earlier one. The tests save receipts and returns through the store, tie them to their
 * source by poDocNo or recDocNo, and then expect a take with just the quantities still open. Lines
 * with nothing left are absent from the take, and a wrong number or location gives no take at all.
 */
#include "receipt_store_fixture.h"

#include "core/error.h"
#include "inventory/receipts/receipt_take_store.h"

#include <gtest/gtest.h>

namespace receipts_test {

namespace {

using inventory::receipts::takeOrder;
using inventory::receipts::takeReceipt;

class ReceiptTakeTest : public ReceiptStoreTest {
protected:
    // Gives 0 for a refused save as well, without reporting it.
    std::int64_t saved(const ReceiptDocument& document) { return store().save(document, "STORE").number.value_or(0); }

    // Inserts order 7 at location 1 by SQL: 10 of soap at 50 with 17 percent tax, 3 of oil without
    // tax, and 5 of an item that ICITEM doesn't have.
    void addOrder()
    {
        run("INSERT INTO POH (LocID, DocNo, DocDate, AccountID, SubAccID, Narration, InclTax)"
            " VALUES (1, 7, ?, '02-001-0001', 1, 'Order seven', 85)",
            {QDate(2026, 3, 1)});
        run("INSERT INTO POD (LocID, DocNo, ItemID, Unit, Conver, Qty, Rate, Amount, taxper, TaxAmt,"
            " taxper1, TaxAmt1, TaxAcc1) VALUES"
            " (1, 7, '01-01-01-0001', 'Ctn', 1, 10, 50, 500, 17, 85, 17, 85, '04-001-0001'),"
            " (1, 7, '01-01-01-0002', 'Ltr', 1, 3, 10, 30, 0, 0, 0, 0, NULL),"
            " (1, 7, '09-09-09-0009', 'Pcs', 1, 5, 10, 50, 0, 0, 0, 0, NULL)");
    }
};

// Of the 10 soap ordered, 4 came and 1 went back, so 10 - 4 + 1 = 7 are still to come. Amount and
// tax shrink in the same proportion: 500 to 350 and 85 to 59.5.
TEST_P(ReceiptTakeTest, AnOrderGivesItsLinesStillToCome)
{
    addOrder();
    ReceiptDocument received = receipt();
    received.header.poDocNo = 7;
    received.header.docDate = QDate(2026, 3, 2);
    received.lines = {line("01-01-01-0001", "4", "1", "50"), line("01-01-01-0002", "3", "1", "10")};
    received.lines[1].unit = "Ltr";
    ASSERT_NE(saved(received), 0);
    ReceiptDocument returned = receipt(DocumentType::Return);
    // The copied header brings the order number 7 along, which is how the return counts against
    // the same order as the receipt.
    returned.header = received.header;
    returned.lines = {line("01-01-01-0001", "1", "1", "50")};
    ASSERT_NE(saved(returned), 0);

    const auto take = takeOrder(connection(), 7, 1);
    ASSERT_TRUE(take);
    EXPECT_EQ(take->accountId, "02-001-0001");
    EXPECT_EQ(take->subAccId, 1);
    EXPECT_EQ(take->narration, "Order seven");
    EXPECT_TRUE(take->calcTax);
    // An order passes on no date, unlike a receipt, whose own date comes with the take.
    EXPECT_FALSE(take->docDate.isValid());
    ASSERT_EQ(take->lines.size(), 1u);  // the oil came in full, the unknown item is left out
    const ReceiptLine& soap = take->lines[0];
    EXPECT_EQ(soap.description, "Soap");
    EXPECT_EQ(soap.quantity, 7);
    EXPECT_EQ(soap.amount, 350);
    EXPECT_EQ(soap.taxAmount, dec("59.5"));
    EXPECT_EQ(soap.taxAmounts[0], dec("59.5"));
    EXPECT_EQ(soap.taxAccounts[0], "04-001-0001");
    EXPECT_EQ(soap.taxAccounts[1], "");

    // The order is found by number and location together: 7 exists at location 1 only, and 8 not
    // at all.
    EXPECT_FALSE(takeOrder(connection(), 7, 2));
    EXPECT_FALSE(takeOrder(connection(), 8, 1));
}

// The two soap lines come back as one: 5 + 5 cartons are 120 pieces, less the 24 returned singly
// leaves 96, or 8 cartons. Amount and tax follow at 8 tenths: 1200 becomes 960 and 204 becomes
// 163.2.
TEST_P(ReceiptTakeTest, AReceiptGivesWhatMayStillGoBackCountedInStockUnits)
{
    ReceiptDocument received = receipt();
    received.lines = {line("01-01-01-0001", "5", "12", "10", "17"), line("01-01-01-0001", "5", "12", "10", "17"),
                      line("01-01-01-0002", "10", "1", "100")};
    // Set after line() has worked out the tax, which therefore stays at 17 percent, 102 for each
    // soap line. Both lines get the same percents and account and so differ in nothing when they
    // are taken together.
    received.lines[0].taxPercents[1] = 2;
    received.lines[1].taxPercents[1] = 2;
    received.lines[0].taxAccounts[0] = received.lines[1].taxAccounts[0] = "04-001-0001";
    const std::int64_t number = saved(received);
    ReceiptDocument returned = receipt(DocumentType::Return);
    // Ties the return to its receipt; the quantities already sent back are found through this
    // number.
    returned.header.recDocNo = number;
    returned.lines = {line("01-01-01-0001", "24", "1", "10"), line("01-01-01-0002", "10", "1", "100")};
    ASSERT_NE(saved(returned), 0);

    const auto take = takeReceipt(connection(), number, 1);
    ASSERT_TRUE(take);
    EXPECT_EQ(take->docDate, QDate(2026, 3, 10));
    EXPECT_EQ(take->accountId, "02-001-0001");
    ASSERT_EQ(take->lines.size(), 1u);  // the oil went back in full
    const ReceiptLine& soap = take->lines[0];
    EXPECT_EQ(soap.unit, "Ctn");
    EXPECT_EQ(soap.quantity, 8);  // 120 pieces less 24
    EXPECT_EQ(soap.amount, 960);
    EXPECT_EQ(soap.taxAmount, dec("163.2"));
    EXPECT_EQ(soap.taxPercents[1], 2);
    EXPECT_EQ(soap.taxAccounts[0], "04-001-0001");

    EXPECT_FALSE(takeReceipt(connection(), number, 2));
}

// SQLite keeps a text a number column could not take; the take names the
// column rather than reading it as a figure.
TEST_P(ReceiptTakeTest, ALineWithTextForANumberIsRefusedByItsColumn)
{
    if (backend() != db::Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL keeps no text in a number column";
    ReceiptDocument received = receipt();
    received.lines = {line("01-01-01-0002", "10", "1", "100")};
    const std::int64_t number = saved(received);
    // Puts the text in after a normal save, since the store itself writes a number here.
    run("UPDATE ICRECD SET Rate = 'ten' WHERE DocNo = ?", {number});
    try {
        takeReceipt(connection(), number, 1);
        // Reached only when no exception came; without it the test would pass although the text
        // was accepted.
        ADD_FAILURE() << "the take read the text as a figure";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "The line's column \"Rate\" holds no number.");
    }
}

KESTRIX_BOTH_BACKENDS(ReceiptTakeTest);

}  // namespace

}  // namespace receipts_test

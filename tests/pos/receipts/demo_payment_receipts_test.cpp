/*
 * Adds the payment receipts demo twice, on top of a shop and the setup demo, and expects the
 * second run to change nothing: still two receipts, one of them with status 1, and two lines on
 * receipt 2.
 */
#include "pos/pos_database_test.h"
#include "pos/receipts/demo_payment_receipts.h"
#include "pos/setup/demo_pos_setup.h"

namespace {

class PaymentReceiptsDemoTest : public PosDatabaseTest {};

TEST_P(PaymentReceiptsDemoTest, TheDemoReceiptsAreAddedOnce)
{
    // The inventory demo's shop, where the receipts are taken.
    insertLocation(1, "Shop");
    pos::addPosSetupDemo(connection());
    pos::addPaymentReceiptsDemo(connection());
    pos::addPaymentReceiptsDemo(connection());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSPYRECH"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSPYRECH WHERE Status = 1 AND ComNo = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSPYRECD WHERE RecID = 2"), 2);
}

KESTRIX_BOTH_BACKENDS(PaymentReceiptsDemoTest);

}  // namespace

/*
 * Runs the demo voucher loader and counts the rows it leaves behind, both on a usable chart and on
 * one without plain accounts.
 */
#include "voucher_test.h"

#include "gl/vouchers/demo_vouchers.h"

namespace {

class DemoVouchersTest : public VoucherTest {};

TEST_P(DemoVouchersTest, AddsBalancedJournalVouchersOnce)
{
    gl::addVouchersDemo(connection());
    // The second call must add nothing; a repeated load would double the counts to 6 and 12.
    gl::addVouchersDemo(connection());
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE BookID = 'JV'").toInt(), 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 6);
    EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT DetID FROM GLTRD GROUP BY DetID"
                    " HAVING ROUND(SUM(Amount), 2) <> 0) unbalanced")
                  .toInt(),
              0);
}

TEST_P(DemoVouchersTest, AChartWithoutTwoPlainAccountsGetsNone)
{
    // Giving every account a sub ledger leaves no plain one to use.
    run("UPDATE GLAMF SET SubLedger = 1");
    gl::addVouchersDemo(connection());
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 0);
}

KESTRIX_BOTH_BACKENDS(DemoVouchersTest);

}  // namespace

/*
 * Loads common::POS from a PSOPT row and checks its values and the message boxes for a full row,
 * no row and a row with a null. Each test inserts its row, if any, before loaded() connects the
 * object and reads the options.
 */
#include "common/pos.h"
#include "support/settings_database_test.h"

namespace {

class PosTest : public testsupport::SettingsDatabaseTest {
protected:
    common::POS loaded()
    {
        common::POS pos;
        pos.setConnection(&connection());
        pos.storeOptions();
        return pos;
    }
};

TEST_P(PosTest, LoadsThePointOfSaleOptions)
{
    run(QStringLiteral("INSERT INTO PSOPT (CompanyID, Holidays, STaxIncl, InvCopies, PaymCopies)"
                       " VALUES ('C01', ' 17 ', 1, 2, 0)"));
    const common::POS pos = loaded();
    // The row holds ' 17 ', so the text is trimmed on loading.
    EXPECT_EQ(pos.holidays(), "17");
    EXPECT_TRUE(pos.salesTaxIncluded());
    EXPECT_EQ(pos.printInvoiceCopies(), 2);
    EXPECT_EQ(pos.printPaymentSlipCopies(), 0);
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(PosTest, NoRowKeepsTheInitialValuesWithoutAMessage)
{
    const common::POS pos = loaded();
    EXPECT_EQ(pos.holidays(), "");
    EXPECT_FALSE(pos.salesTaxIncluded());
    EXPECT_EQ(pos.printInvoiceCopies(), 0);
    // A missing row is a normal state here, not an error, so nothing is shown.
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(PosTest, ANullHolidaysCostsOneMessageAndTheRestLoads)
{
    run(QStringLiteral("INSERT INTO PSOPT (CompanyID, Holidays, STaxIncl, InvCopies, PaymCopies)"
                       " VALUES ('C01', NULL, 0, 3, 1)"));
    const common::POS pos = loaded();
    EXPECT_EQ(pos.holidays(), "");
    // The copies columns come after Holidays in the row, and the null does not stop them from
    // loading.
    EXPECT_EQ(pos.printInvoiceCopies(), 3);
    EXPECT_EQ(pos.printPaymentSlipCopies(), 1);
    ASSERT_EQ(prompts().calls().size(), 1);
    // Unlike the Inventory message, this one carries neither an error number nor a procedure name,
    // and the title differs too.
    EXPECT_EQ(prompts().calls().front().text, "Invalid use of Null (PSOPT.Holidays)");
    EXPECT_EQ(prompts().calls().front().title, "QvCOM");
}

KESTRIX_BOTH_BACKENDS(PosTest);

}  // namespace

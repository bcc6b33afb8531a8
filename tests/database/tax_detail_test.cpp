/*
 * Checks tax totals per account against hand-made receipt and return lines; the last argument
 * chooses the table, 0 for ICRECD and 1 for ICRETD, and 2 is refused.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "database/tax_detail.h"

#include <gtest/gtest.h>

namespace {

class TaxDetailTest : public testsupport::CompanyDatabaseTest {
protected:
    void insertTaxedLine(const QString& table, int docNo, const char* amt1, const QString& acc1, const char* amt2,
                         const QString& acc2)
    {
        run("INSERT INTO " + table + " (DocNo, LocID, ItemID, Qty, Amount, TaxAmt1, TaxAcc1, TaxAmt2, TaxAcc2)"
                                     " VALUES (?, 3, 'X', 1, 100, ?, ?, ?, ?)",
            {docNo, *core::Decimal::parse(amt1), acc1, *core::Decimal::parse(amt2), acc2});
    }
};

TEST_P(TaxDetailTest, TaxesAreSummedPerAccountOverTheFiveSlots)
{
    insertTaxedLine("ICRECD", 1, "17.005", "02-002-0002", "3", "02-002-0001");
    insertTaxedLine("ICRECD", 1, "1", "02-002-0001", "9", "");
    insertTaxedLine("ICRECD", 2, "50", "02-002-0001", "0", "");
    insertTaxedLine("ICRETD", 1, "8", "02-002-0003", "0", " ");

    // Account 02-002-0001 gets 3 from the second slot of one line and 1 from the first slot of the
    // other, 4 in all. The 9 has no account and drops out, the 50 belongs to document 2, and the
    // rows come sorted by account.
    const auto receipt = database::sp_GetTaxDetail(connection(), 3, 1, 0);
    ASSERT_EQ(receipt.size(), 2U);
    EXPECT_EQ(receipt[0].refundableAcc, "02-002-0001");
    EXPECT_EQ(receipt[0].taxAmt, 4);
    EXPECT_EQ(receipt[1].refundableAcc, "02-002-0002");
    EXPECT_EQ(receipt[1].taxAmt, *core::Decimal::parse("17.005"));

    const auto returned = database::sp_GetTaxDetail(connection(), 3, 1, 1);
    ASSERT_EQ(returned.size(), 1U);
    EXPECT_EQ(returned[0].taxAmt, 8);
    // Location 4 has no lines, which gives an empty result and not an error.
    EXPECT_TRUE(database::sp_GetTaxDetail(connection(), 4, 1, 0).empty());
    EXPECT_THROW(database::sp_GetTaxDetail(connection(), 3, 1, 2), core::Error);
}

KESTRIX_BOTH_BACKENDS(TaxDetailTest);

}  // namespace

/*
 * Checks two reads a sale starts from, the next document number of a location and the company's
 * sale options, first on empty tables and then after rows are inserted.
 */
#include "sale_line_builder.h"
#include "support/backend_fixture.h"

#include "pos/sales/sale_numbers.h"
#include "pos/pricing/sale_options.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

class SaleSetupReadsTest : public testsupport::CompanyDatabaseTest {};

TEST_P(SaleSetupReadsTest, TheNextSaleNumberCountsPerLocation)
{
    EXPECT_EQ(nextSaleNo(connection(), 1), 1);
    run("INSERT INTO PSSALEH (LocID, DocNo) VALUES (1, 7), (1, 3), (2, 40)");
    // The highest number plus one, whatever the insertion order: 7 gives 8, and the gap below it
    // is not filled.
    EXPECT_EQ(nextSaleNo(connection(), 1), 8);
    EXPECT_EQ(nextSaleNo(connection(), 2), 41);
    // Location 0 yields 0, not a first number of 1.
    EXPECT_EQ(nextSaleNo(connection(), 0), 0);
}

TEST_P(SaleSetupReadsTest, OptionsReadNothingAndZeroUntilSet)
{
    SaleOptions options = loadSaleOptions(connection());
    EXPECT_EQ(options.pricesIncludeTax, std::nullopt);
    EXPECT_EQ(options.withholdingPercent, dec("0"));
    run("INSERT INTO PSOPT (CompanyID, STaxIncl) VALUES ('C01', 1)");
    run("INSERT INTO ICSETUP (CompanyID, WhTaxPer) VALUES ('C01', 3.5)");
    options = loadSaleOptions(connection());
    EXPECT_EQ(options.pricesIncludeTax, true);
    EXPECT_EQ(options.withholdingPercent, dec("3.5"));
}

KESTRIX_BOTH_BACKENDS(SaleSetupReadsTest);

}  // namespace

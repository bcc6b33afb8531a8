/*
 * Connects the stock reader over a costing engine to the line check, on a ledger without entries.
 */
#include "sale_line_builder.h"
#include "support/backend_fixture.h"

#include "costing/item_cost.h"
#include "pos/sales/sale_stock.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

class SaleStockTest : public testsupport::CompanyDatabaseTest {};

TEST_P(SaleStockTest, AnEmptyLedgerHoldsNoStockAndALineNeedsSome)
{
    costing::ItemCost itemCost;
    itemCost.setConnection(connection());
    const StockReader stock = saleStock(itemCost, 1, QDate(2026, 12, 17), 1);
    EXPECT_EQ(stock("01-01-01-0001", false), dec("0"));
    EXPECT_EQ(stock("SN-1", true), dec("0"));
    // Default rules do not allow negative stock, so asking for 1 against a balance of 0 brings the
    // message.
    EXPECT_EQ(validateLine({saleLine("01-01-01-0001", "1", "5")}, 0, LineCheckRules{}, stock),
              QString("Invalid Input. Item has not in balance and Negative Inventory not allowed."));
}

KESTRIX_BOTH_BACKENDS(SaleStockTest);

}  // namespace

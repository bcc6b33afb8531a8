/*
 * Loads the demo items twice to show that a repeat adds nothing, then finds one of them by its
 * barcode.
 */
#include "support/backend_fixture.h"

#include "database/item_by_any_code.h"
#include "inventory/setup/demo_items.h"

#include <gtest/gtest.h>

namespace {

class DemoItemsTest : public testsupport::CompanyDatabaseTest {};

TEST_P(DemoItemsTest, AddsItsItemsOnceAndTheyAreFoundByBarcode)
{
    inventory::addItemsDemo(connection());
    const int items = value("SELECT COUNT(*) FROM ICITEM").toInt();
    EXPECT_GT(items, 0);
    inventory::addItemsDemo(connection());
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICITEM").toInt(), items);
    // As many price rows as items, even after the second run, so prices are not doubled either.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICPRIC").toInt(), items);
    const auto found = database::findItemByAnyCode(connection(), "8964000221015");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->itemId, "20-01-05-0001");
    EXPECT_EQ(found->stockUnit, "Bag");
}

KESTRIX_BOTH_BACKENDS(DemoItemsTest);

}  // namespace

#include "pos/pos_database_test.h"

#include "pos/sales/demo_sales.h"

namespace {

class DemoSalesTest : public PosDatabaseTest {};

TEST_P(DemoSalesTest, ASaleAndAnOpenOrderAreAddedOnce)
{
    pos::addSalesDemo(connection());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH"), 0);  // no items to sell yet
    insertSetup(3);
    run("INSERT INTO ICITEM (ItemID, Descp) VALUES ('01-01-01-0001', 'Fan'), ('01-01-01-0002', 'Lamp')");
    for (int round = 0; round < 2; ++round)
        pos::addSalesDemo(connection());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALED"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSPYRECH WHERE TotalAmt = 3200"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSORDHV"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDSTAT"), 2);
}

KESTRIX_BOTH_BACKENDS(DemoSalesTest);

}  // namespace

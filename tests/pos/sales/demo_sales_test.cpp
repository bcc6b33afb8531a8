/*
 * Runs the demo data builders for sales and orders against a hand-made company and counts what
 * they add. Accounts, items, prices and types must be in place first, because without them the
 * sales builder adds nothing. Both builders run twice to show that a second run adds no
 * duplicates, and the open order is then pulled into a sale document the way the sale screen does
 * it.
 */
#include "pos/pos_database_test.h"

#include "pos/orders/demo_orders.h"
#include "pos/sales/demo_sales.h"
#include "pos/sales/order_import.h"
#include "pos/sales/sale_document.h"
#include "pos/setup/demo_pos_setup.h"
#include "support/builders/account.h"
#include "support/builders/inventory_options.h"
#include "support/builders/item.h"

namespace {

// Adds nothing to its base, but gives these tests a suite name of their own to instantiate.
class DemoSalesTest : public PosDatabaseTest {};

TEST_P(DemoSalesTest, ACashACreditAndAHireSaleAndAnOpenOrderAreAddedOnce)
{
    // Called on a company without items, the builder must leave quietly and not throw or write
    // half a sale.
    pos::addSalesDemo(connection());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH"), 0);  // no items to sell yet
    insertSetup(3);
    pos::addPosSetupDemo(connection());
    run("INSERT INTO ICTRTYP (TypeID, Descp, Nature) VALUES ('CASH', 'Cash', 0), ('CRED', 'Credit', 0),"
        " ('HIRE', 'Hire', 0)");
    insertLocation(1, "Shop");
    // The credit and hire control accounts carry the customers; a cash sale names none.
    for (const auto& [id, name] : {std::pair{"01-002-0001", "Debtors"}, std::pair{"01-002-0003", "Hire Customers"}})
        testsupport::Account(id, name).subLedger(true).insert(connection());
    testsupport::Account("01-002-0002", "Cash Customers").insert(connection());
    // Sold without stock: negative levels allowed.
    testsupport::InventoryOptions()
        .companyId("C")
        .segmentNames("S1", "S2", "S3")
        .optionalNames("O4", "O5")
        .costingMethod(2)
        .noBooks()
        .withholdingAccount("")
        .insert(connection());
    testsupport::Item("01-01-01-0001").description("Fan").stockUnit("PCS").insert(connection());
    testsupport::Item("01-01-01-0002").description("Lamp").stockUnit("PCS").insert(connection());
    run("INSERT INTO ICPRC (PriceList, PriceListName) VALUES ('RETAIL', 'Retail')");
    // The order's rates are checked against these prices, so changing 1200 or 800 also changes the
    // amounts expected below.
    run("INSERT INTO ICPRIC (PriceList, ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc, BaseAmt)"
        " VALUES ('RETAIL', '01-01-01-0001', 1200, 0, 0, 0, 0, 0, 1200), ('RETAIL', '01-01-01-0002', 800, 0, 0, 0, 0, 0, 800)");
    // The second round must find the first one's documents and add nothing, so the counts below
    // are those of a single run.
    for (int round = 0; round < 2; ++round) {
        pos::addSalesDemo(connection());
        pos::addOrdersDemo(connection());
    }
    // Two sales name a customer, the credit and the hire one, while the cash sale stores customer
    // 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH WHERE CustID <> 0"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH WHERE TypeID = 'CASH' AND CustID = 0"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSSALEH WHERE TypeID = 'CASH' AND Amount = 3200"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSPYRECH WHERE TotalAmt = 3200"), 1);  // the cash sale is paid
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSPYRECH WHERE TotalAmt = 2000"), 1);  // the hire sale's down payment
    EXPECT_GT(count("SELECT COUNT(*) FROM PSINSTLD"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSORDHV"), 1);
    // Three at 1200 make the 3600 line, which leaves 1600 of the order's 5200 for its other line.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ORDSTAT"), 2);
    // Priced from the retail list, and the sale screen pulls it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdD WHERE Rate = 1200 AND Qty = 3 AND Amount = 3600"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOrdH WHERE PriceList = 'RETAIL' AND Amount = 5200"), 1);
    pos::SaleDocument sale;
    // The location is set before the import, which receives it only through the document.
    sale.choices.locId = 1;
    ASSERT_TRUE(pos::importOrder(connection(), "1", QDate(2026, 5, 9), sale));
    // Both order lines must arrive in the sale.
    EXPECT_EQ(sale.lines.size(), 2u);
}

KESTRIX_BOTH_BACKENDS(DemoSalesTest);

}  // namespace

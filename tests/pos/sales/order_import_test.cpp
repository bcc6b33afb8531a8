/*
 * Imports a customer order into a sale document that already holds typed lines. The fixture adds
 * one order with two lines and an earlier sale that used up part of it. A successful import
 * replaces the lines and header choices and recalculates the totals; a failed one must leave the
 * document untouched.
 */
#include "sale_store_fixture.h"

#include "pos/sales/order_import.h"

namespace {

class OrderImportTest : public SaleStoreTest {
protected:
    void SetUp() override
    {
        SaleStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO PSOrdH (LocID, DocNo, TypeID, CustID, PriceList, Narration)"
            " VALUES (1, 7, 'CASH', 42, '', 'For the shop')");
        run("INSERT INTO PSOrdD (DocNo, LocID, ItemID, Unit, Conver, Qty, Rate, Amount, Disc, Tax, TaxAmt,"
            " taxper1, PromoRate, PromoAmt) VALUES (7, 1, 'A', 'PCS', 1, 10, 100, 1000, 50, 17, 20, 17, 2, 20)");
        // The second order line is for an item that is not expected to reach the sale: the import
        // below ends with a single line.
        run("INSERT INTO PSOrdD (DocNo, LocID, ItemID, Unit, Conver, Qty, Rate) VALUES (7, 1, 'GONE', 'PCS', 1, 1, 5)");
        // A sale from the order has taken 6 of the 10.
        run("INSERT INTO PSSALEH (LocID, DocNo, OrdNo) VALUES (1, 1, 7)");
        run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Unit, conver, Qty) VALUES (1, 1, 'A', 'PCS', 1, 6)");
    }
};

TEST_P(OrderImportTest, TheOutstandingLinesComeInAsTypedOnes)
{
    pos::SaleDocument document = cashSale("0");
    // Lines typed before the import; none of them may survive it.
    document.lines = {saleLine("B", "1", "1"), saleLine("B", "-1", "1")};
    const auto imported = pos::importOrder(connection(), "7", QDate(2026, 5, 9), document);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->narration, "For the shop");
    EXPECT_EQ(document.choices.docDate, QDate(2026, 5, 9));
    EXPECT_EQ(document.choices.typeId, "CASH");
    EXPECT_EQ(document.choices.customerId, 0);  // the type keeps no sub ledger
    ASSERT_EQ(document.lines.size(), 1u);
    const pos::SaleLine& line = document.lines.front();
    EXPECT_EQ(line.description, "Fan");
    // 10 ordered less 6 sold leaves 4, and the amounts shrink in the same proportion: discount 50
    // × 4 / 10 = 20 and promotion 20 × 4 / 10 = 8.
    EXPECT_EQ(line.qty, dec("4"));
    EXPECT_EQ(line.amount, dec("400"));
    EXPECT_EQ(line.discount, dec("20"));
    EXPECT_EQ(line.promoAmount, dec("8"));
    EXPECT_EQ(line.serialNo, "");
    EXPECT_EQ(line.hireAmount, dec("0"));
    // Counts the imported line alone, so the totals were worked out again after the lines were
    // replaced.
    EXPECT_EQ(document.totals.quantity, dec("4"));
}

TEST_P(OrderImportTest, AnOrderNotOpenAtTheLocationChangesNothing)
{
    // Order 7 belongs to location 1, order 8 does not exist and "x" is no number. Each must be
    // turned down before anything is written to the document, its date included.
    for (const auto& [loc, number] : {std::pair{2, "7"}, {1, "8"}, {1, "x"}}) {
        pos::SaleDocument document = cashSale("0");
        document.choices.locId = loc;
        EXPECT_FALSE(pos::importOrder(connection(), number, QDate(2026, 5, 9), document)) << number;
        EXPECT_EQ(document.lines.size(), 2u);
        EXPECT_EQ(document.choices.docDate, QDate(2026, 3, 2));
    }
}

KESTRIX_BOTH_BACKENDS(OrderImportTest);

}  // namespace

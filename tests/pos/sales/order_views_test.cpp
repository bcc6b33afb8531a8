/*
 * Exercises the database views that tell what is still outstanding on sales orders. Helpers insert
 * order lines and the sales that name the order, and one reads the outstanding view back as short
 * texts. The tests alternate between adding a sale and reading the view, so each expectation
 * builds on all the sales inserted before it in that test.
 */
#include "pos/pos_database_test.h"

namespace {

using core::Decimal;

// Orders and the sales that name them, for the views of what is outstanding.
class OrderViewsTest : public PosDatabaseTest {
protected:
    void insertOrderLine(int loc, int order, const QString& item, const QString& unit, int qty, int conversion = 1)
    {
        run("INSERT INTO PSOrdD (DocNo, LocID, ItemID, Unit, Conver, Qty, Rate) VALUES (?, ?, ?, ?, ?, ?, 100)",
            {order, loc, item, unit, conversion, qty});
    }
    // Writes the header, which carries the order number, and a single line; the document number
    // must be new at that location. A negative quantity makes it a return.
    void insertSale(int loc, int docNo, int order, const QString& item, const QString& unit, int qty,
                    int conversion = 1)
    {
        run("INSERT INTO PSSALEH (LocID, DocNo, OrdNo) VALUES (?, ?, ?)", {loc, docNo, order});
        run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Unit, conver, Qty) VALUES (?, ?, ?, ?, ?, ?)",
            {docNo, loc, item, unit, conversion, qty});
    }
    QStringList outstanding(int loc, int order)
    {
        // Sorted by the line number so that the expected lists can rely on the order in which
        // lines were entered. Lines with nothing left are absent from the view, not shown as zero.
        db::Query query(connection(),
                        "SELECT ItemID, Unit, QtyOutStand FROM ORDSTAT WHERE LocID = ? AND DocNo = ? ORDER BY DetID");
        query.exec({loc, order});
        QStringList lines;
        while (query.next())
            lines << query.text("ItemID") + " " + query.text("Unit") + " " +
                         query.decimal("QtyOutStand").toPlainString();
        return lines;
    }
};

TEST_P(OrderViewsTest, SalesOfTheOrderSpendItsLinesInLineOrder)
{
    run("INSERT INTO PSOrdH (LocID, DocNo, TypeID, CustID) VALUES (1, 7, 'CASH', 0)");
    insertOrderLine(1, 7, "A", "PCS", 10);
    insertOrderLine(1, 7, "A", "PCS", 5);
    insertOrderLine(1, 7, "A", "BOX", 2);
    insertOrderLine(1, 7, "B", "PCS", 3);
    EXPECT_EQ(outstanding(1, 7), QStringList({"A PCS 10", "A PCS 5", "A BOX 2", "B PCS 3"}));

    // 12 sold use up the first line's 10 and take 2 from the second, leaving 3 there. The line in
    // BOX comes later and is not reached.
    insertSale(1, 1, 7, "A", "PCS", 12);
    insertSale(2, 2, 7, "B", "PCS", 3);  // another location's sale names the number
    insertSale(1, 3, 0, "B", "PCS", 3);  // a sale of no order
    EXPECT_EQ(outstanding(1, 7), QStringList({"A PCS 3", "A BOX 2", "B PCS 3"}));

    // Net sales fall to 12 - 4 = 8, so the view counts again from the first line: 2 are left there
    // and the second line is whole again.
    insertSale(1, 4, 7, "A", "PCS", -4);  // a return gives back
    EXPECT_EQ(outstanding(1, 7), QStringList({"A PCS 2", "A PCS 5", "A BOX 2", "B PCS 3"}));
    // The order has several open lines but appears once among the open orders.
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSORDHV WHERE LocID = 1 AND DocNo = 7").toInt(), 1);
}

// Sales in another unit count through the units' conversions: bottles sold
// against an order of cases of 12.
TEST_P(OrderViewsTest, SalesInAnotherUnitCountInTheLinesUnit)
{
    run("INSERT INTO PSOrdH (LocID, DocNo, TypeID, CustID) VALUES (1, 9, 'CASH', 0)");
    insertOrderLine(1, 9, "W", "CASE", 2, 12);
    insertOrderLine(1, 9, "W", "BTL", 6);
    // The first line holds 2 × 12 = 24 bottles and is spent first, although the second is in
    // bottles itself: 24 - 6 = 18, or 1.5 cases.
    insertSale(1, 1, 9, "W", "BTL", 6);
    EXPECT_EQ(outstanding(1, 9), QStringList({"W CASE 1.5", "W BTL 6"}));
    insertSale(1, 2, 9, "W", "CASE", 1, 12);
    EXPECT_EQ(outstanding(1, 9), QStringList({"W CASE 0.5", "W BTL 6"}));
    // The last 6 bottles finish the cases, so that line drops out and the next sale starts on the
    // line in bottles.
    insertSale(1, 3, 9, "W", "BTL", 6);
    EXPECT_EQ(outstanding(1, 9), QStringList({"W BTL 6"}));
    insertSale(1, 4, 9, "W", "BTL", 6);
    EXPECT_EQ(outstanding(1, 9), QStringList());
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSORDHV WHERE DocNo = 9").toInt(), 0);
}

TEST_P(OrderViewsTest, AnOrderSoldInFullLeavesTheOpenOrders)
{
    run("INSERT INTO PSOrdH (LocID, DocNo, TypeID, CustID) VALUES (1, 8, 'CASH', 0)");
    insertOrderLine(1, 8, "A", "PCS", 4);
    // Sells 6 against 4 ordered: the surplus must not show up as a negative quantity or keep the
    // order open.
    insertSale(1, 1, 8, "A", "PCS", 6);
    EXPECT_EQ(outstanding(1, 8), QStringList());
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSORDHV").toInt(), 0);
}

TEST_P(OrderViewsTest, ADeletedLastLineKeepsItsNumberUnused)
{
    run("INSERT INTO PSSALEH (LocID, DocNo) VALUES (1, 1)");
    run("INSERT INTO PSSALED (DocNo, LocID, ItemID) VALUES (1, 1, 'A')");
    run("INSERT INTO PSSALED (DocNo, LocID, ItemID) VALUES (1, 1, 'B')");
    // Read before the delete, since the highest number in the table drops once the row is gone.
    // SQLite would hand out the same number again for a plain integer key, and a new line would
    // then pass for the deleted one.
    const int last = value("SELECT MAX(DetID) FROM PSSALED").toInt();
    run("DELETE FROM PSSALED WHERE DetID = ?", {last});
    run("INSERT INTO PSSALED (DocNo, LocID, ItemID) VALUES (1, 1, 'C')");
    EXPECT_GT(value("SELECT DetID FROM PSSALED WHERE ItemID = 'C'").toInt(), last);
}

KESTRIX_BOTH_BACKENDS(OrderViewsTest);

}  // namespace

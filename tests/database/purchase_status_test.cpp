/*
 * Checks how quantities received, returned, ordered and transferred are shared among the lines of
 * a purchase order or a requisition. Order scenarios come from a table and are read back through
 * POSTAT, line by line, and POVP, which lists the orders still pending. Requisitions are read
 * through REQSTAT and again through openRequisition, which must agree on what is left. In both,
 * lines of the same item are filled in line order, and quantities are converted to the unit of the
 * line they fill.
 */
#include "support/backend_fixture.h"

#include "core/decimal.h"
#include "database/open_requisition.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// One document line: item, stock units per unit, quantity.
struct StockLine {
    const char* item;
    int conver;
    int qty;
};

using Quantities = std::vector<std::optional<double>>;

// One scenario for an order. The expected lists hold one entry for each ordered line, in that
// line's unit, and pending tells whether the order must appear in POVP. That is so when receipts
// less returns fall short on some line: 10 received and 2 returned leaves an order for 10 pending.
struct OrderStatusCase {
    const char* name;
    std::vector<StockLine> ordered;
    std::vector<StockLine> received;
    std::vector<StockLine> returned;
    Quantities receivedByLine;
    Quantities returnedByLine;
    bool pending;
};

// Stands for NULL in the view, which differs from zero: NULL means nothing of the item came in or
// went back at all, zero that earlier lines of the item used it up.
const std::optional<double> none;

// Each line takes up to its ordered quantity and the last line of the item takes the rest: 13
// received against 6 and 4 gives 6 and 7. Units go through stock units, so 18 singles against
// cartons of 12 make 1.5. Returns are shared by the ordered quantities too and not by what came
// in: 12 returned gives 6 and 6 even if only 3 were received.
const OrderStatusCase orderCases[] = {
    {"ten ordered, ten received, two returned", {{"A", 1, 10}}, {{"A", 1, 10}}, {{"A", 1, 2}}, {10}, {2}, true},
    {"nothing received", {{"A", 1, 10}}, {}, {}, {none}, {none}, true},
    {"received in full", {{"A", 1, 10}}, {{"A", 1, 4}, {"A", 1, 6}}, {}, {10}, {none}, false},
    {"received beyond the order", {{"A", 1, 10}}, {{"A", 1, 12}}, {}, {12}, {none}, false},
    {"received in another unit", {{"A", 12, 2}}, {{"A", 1, 18}}, {}, {1.5}, {none}, true},
    {"two lines of one item filled in turn", {{"A", 1, 6}, {"A", 1, 4}}, {{"A", 1, 8}}, {}, {6, 2}, {none, none}, true},
    {"the last line takes the excess", {{"A", 1, 6}, {"A", 1, 4}}, {{"A", 1, 13}}, {}, {6, 7}, {none, none}, false},
    {"part received, part returned", {{"A", 1, 10}, {"B", 6, 2}}, {{"A", 1, 7}, {"B", 1, 9}}, {{"A", 1, 3}},
     {7, 1.5}, {3, none}, true},
    {"returns fill two lines of one item in turn", {{"A", 1, 6}, {"A", 1, 4}}, {{"A", 1, 10}}, {{"A", 1, 7}},
     {6, 4}, {6, 1}, true},
    {"returned beyond what came in", {{"A", 1, 6}, {"A", 1, 4}}, {{"A", 1, 3}}, {{"A", 1, 12}}, {3, 0}, {6, 6},
     true},
    {"an earlier line takes all", {{"A", 1, 6}, {"B", 1, 1}, {"A", 1, 4}}, {{"A", 1, 5}, {"B", 1, 1}}, {},
     {5, 1, 0}, {none, none, none}, true},
};

class PurchaseStatusTest : public testsupport::CompanyDatabaseTest {
protected:
    void addLines(const QString& table, const QString& header, int locId, int docNo,
                  const std::vector<StockLine>& lines)
    {
        // Without lines no header is written either, so a scenario with nothing received has no
        // receipt document at all.
        if (lines.empty())
            return;
        run(header, {locId, docNo});
        for (const StockLine& line : lines)
            run("INSERT INTO " + table + " (LocID, DocNo, ItemID, Unit, Conver, Qty) VALUES (?, ?, ?, 'U', ?, ?)",
                {locId, docNo, QString(line.item), core::Decimal(line.conver), core::Decimal(line.qty)});
    }
    void addReceipt(int locId, int docNo, int poDocNo, const std::vector<StockLine>& lines)
    {
        // The order number is put into the text here, while the two question marks stay for
        // addLines to bind to location and document.
        addLines("ICRECD", QString("INSERT INTO ICRECH (LocID, DocNo, PODocNo) VALUES (?, ?, %1)").arg(poDocNo), locId,
                 docNo, lines);
    }
    void addReturn(int locId, int docNo, int poDocNo, const std::vector<StockLine>& lines)
    {
        addLines("ICRETD", QString("INSERT INTO ICRETH (LocID, DocNo, PODocNo) VALUES (?, ?, %1)").arg(poDocNo), locId,
                 docNo, lines);
    }
    void addOrder(int locId, int docNo, int reqNo, const std::vector<StockLine>& lines)
    {
        addLines("POD",
                 QString("INSERT INTO POH (LocID, DocNo, DocDate, ReqNo) VALUES (?, ?, '2026-03-01', %1)").arg(reqNo),
                 locId, docNo, lines);
    }
    Quantities column(const QString& sql, const QString& name)
    {
        db::Query query(connection(), sql);
        query.exec();
        Quantities values;
        while (query.next()) {
            const QVariant value = query.value(name);
            values.push_back(value.isNull() ? none : std::optional<double>(value.toDouble()));
        }
        return values;
    }
};

TEST_P(PurchaseStatusTest, OrderLinesCountWhatCameInAgainstTheirOrderOnly)
{
    for (const OrderStatusCase& c : orderCases) {
        SCOPED_TRACE(c.name);
        // All scenarios share one database and reuse the same document numbers, so the rows of the
        // previous one have to go first.
        run("DELETE FROM POD");
        run("DELETE FROM POH");
        run("DELETE FROM ICRECD");
        run("DELETE FROM ICRECH");
        run("DELETE FROM ICRETD");
        run("DELETE FROM ICRETH");
        addOrder(1, 7, 0, c.ordered);
        addOrder(1, 8, 0, {{"A", 1, 1}});
        addReceipt(1, 1, 7, c.received);
        addReturn(1, 1, 7, c.returned);
        // Receipts of another order and of another location's order seven.
        addReceipt(1, 2, 8, {{"A", 1, 100}});
        addReceipt(2, 1, 7, {{"A", 1, 100}});

        // Sorting by detailid gives the lines in the order they were entered, which the expected
        // lists rely on.
        const QString lines = "SELECT * FROM POSTAT WHERE LocID = 1 AND DocNo = 7 ORDER BY detailid";
        EXPECT_EQ(column(lines, "Received"), c.receivedByLine);
        EXPECT_EQ(column(lines, "Returned"), c.returnedByLine);
        EXPECT_EQ(value("SELECT COUNT(*) FROM POVP WHERE LocID = 1 AND DocNo = 7").toInt(), c.pending ? 1 : 0);
        // Order 8 asked for 1 and received 100, so it is filled and must not be listed.
        EXPECT_EQ(value("SELECT COUNT(*) FROM POVP WHERE LocID = 1 AND DocNo = 8").toInt(), 0);
    }
}

TEST_P(PurchaseStatusTest, RequisitionLinesShareWhatOrdersAndTransfersCover)
{
    run("INSERT INTO REQH (LocID, DocNo, DocDate) VALUES (1, 1, '2026-03-01'), (1, 2, '2026-03-01'),"
        " (2, 1, '2026-03-01')");
    run("INSERT INTO REQD (DetailID, LocID, DocNo, ItemID, Unit, Conver, Qty, QtyReq) VALUES"
        " (1, 1, 1, 'A', 'U', 1, 10, 10), (2, 1, 1, 'B', 'Ctn', 12, 2, 2), (3, 1, 1, 'A', 'U', 1, 5, 5),"
        " (4, 1, 1, 'C', 'U', 1, 3, 3), (5, 1, 2, 'A', 'U', 1, 1, 1), (6, 2, 1, 'A', 'U', 1, 1, 1)");
    addOrder(1, 1, 1, {{"A", 1, 8}, {"A", 1, 4}});
    addOrder(2, 1, 1, {{"C", 1, 3}});  // another location's order names its own requisition 1
    // A transfer covers a requisition of the location it goes to, not the one it leaves. Both
    // start at location 3, but the first serves location 1 and the second location 2.
    run("INSERT INTO ICTRANH (FromLocID, DocNo, ToLocID, ReqNo) VALUES (3, 1, 1, 1), (3, 2, 2, 1)");
    run("INSERT INTO ICTRAND (FromLocID, DocNo, ItemID, Unit, Conver, Qty) VALUES"
        " (3, 1, 'B', 'U', 1, 18), (3, 2, 'A', 'U', 1, 1)");

    EXPECT_EQ(column("SELECT * FROM REQSTAT WHERE LocID = 1 AND DocNo = 1 ORDER BY DetailID", "POQty"),
              Quantities({10, 1.5, 2, 0}));
    EXPECT_EQ(column("SELECT * FROM REQSTAT WHERE LocID = 2 AND DocNo = 1", "POQty"), Quantities({1}));

    // The pull reads the same shares from the base tables: what is left, line by line.
    run("INSERT INTO ICITEM (ItemID, Descp, StockUnit) VALUES ('A', 'a', 'U'), ('B', 'b', 'U'), ('C', 'c', 'U')");
    const std::optional<database::OpenRequisition> open = database::openRequisition(connection(), 1, 1);
    ASSERT_TRUE(open);
    std::vector<core::Decimal> outstanding;
    for (const database::OpenRequisitionLine& line : open->lines)
        outstanding.push_back(line.outstanding);
    EXPECT_EQ(outstanding, std::vector<core::Decimal>({*core::Decimal::parse("0.5"), 3, 3}));
    // Location 2 has no requisition 2, so the result is empty.
    EXPECT_FALSE(database::openRequisition(connection(), 2, 2));

    run("UPDATE REQH SET Completed = 1 WHERE LocID = 1 AND DocNo = 1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM REQSTAT WHERE LocID = 1 AND DocNo = 1").toInt(), 0);
    // Completing requisition 1 takes its four lines out of the view; the one left belongs to
    // requisition 2.
    EXPECT_EQ(value("SELECT COUNT(*) FROM REQSTAT WHERE LocID = 1").toInt(), 1);
}

KESTRIX_BOTH_BACKENDS(PurchaseStatusTest);

}  // namespace

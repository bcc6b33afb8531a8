/*
 * Pins down what the ledger view ICLEDG derives from the stock documents: the sign, rate, amount,
 * text and saving day of a line. The tests write documents through LedgerDocuments and read them
 * back through the view, or change the tables underneath and read again. ICLEDGQ and CurrentStock
 * are held to the same lines. The plan tests ask the database how it would run such reads, because
 * a correct result does not show whether an index was used.
 */
#include "support/ledger_documents.h"
#include "support/backend_fixture.h"

#include "platform/db/query.h"
#include "support/decimal_literal.h"

#include <QDate>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using testsupport::LedgerDocuments;


class LedgerViewTest : public testsupport::CompanyDatabaseTest {
protected:
    const QDate day{2024, 3, 5};
    const QString item = "01-01-01-0001";

    // The defaults are what row() hands back when it finds nothing. Location 0 and the empty text
    // match none of the expected rows.
    struct Row {
        int locId = 0;
        QString docDesc;
        Decimal qty, conver, rate, amount;
    };

    // The pkid alone does not name a row: a transfer gives two rows with the same pkid, kind 3 at
    // the receiving location and kind 5 at the sending one. The kind is therefore part of the key.
    Row row(std::int64_t pkid, int docType)
    {
        db::Query query(connection(), "SELECT LocID, DocDesc, Qty, Conver, Rate, Amount FROM ICLEDG"
                                      " WHERE pkid = ? AND DocType = ?");
        query.exec({pkid, docType});
        if (!query.next()) {
            // A fatal ASSERT returns without a value and would not compile in a function that
            // returns a Row, so the failure is recorded and an empty row goes back.
            ADD_FAILURE() << "no ledger row of kind " << docType;
            return {};
        }
        return {int(query.integer("LocID")), query.text("DocDesc"), query.decimal("Qty"), query.decimal("Conver"),
                query.decimal("Rate"), query.decimal("Amount")};
    }

    int rowCount()
    {
        return db::scalar(connection(), "SELECT COUNT(*) FROM ICLEDG").toInt();
    }
};

TEST_P(LedgerViewTest, EveryKindOfLineGivesItsSignRateAmountAndText)
{
    LedgerDocuments documents(connection());
    struct Case {
        std::int64_t pkid;
        int docType;
        Row expected;
    };
    // Written ahead of the table because two cases, the in and the out side, look up this one id.
    const std::int64_t transfer = documents.transfer(1, 2, 7, day, item, dec("5"), dec("1"), dec("4"));
    // The documents are written while the array is built, so all rows exist before the first is
    // read. Rate is the cost times the conversion, and Amount the signed quantity times Rate: a
    // receipt of 3 x 12 at 10 gives 120 and 360, a consumption of 1.5 x 2 at 3 gives 6 and -9. A
    // sale of -2 is a return and enters as +2.
    const Case cases[] = {
        {documents.receipt(1, 1, day, item, dec("3"), dec("12"), dec("10")), 1,
         {1, "Receipt", dec("3"), dec("12"), dec("120"), dec("360")}},
        {documents.purchaseReturn(1, 1, day, item, dec("2"), dec("1"), dec("5")), 2,
         {1, "Purchase Return", dec("-2"), dec("1"), dec("5"), dec("-10")}},
        {transfer, 3, {2, "Transfer In", dec("5"), dec("1"), dec("4"), dec("20")}},
        {transfer, 5, {1, "Transfer Out", dec("-5"), dec("1"), dec("4"), dec("-20")}},
        {documents.consumption(1, 3, day, item, dec("1.5"), dec("2"), dec("3")), 4,
         {1, "Consumption", dec("-1.5"), dec("2"), dec("6"), dec("-9")}},
        {documents.sale(1, 4, day, item, dec("2"), dec("1"), dec("7")), 6,
         {1, "Sale", dec("-2"), dec("1"), dec("7"), dec("-14")}},
        {documents.sale(1, 5, day, item, dec("-2"), dec("1"), dec("7")), 6,
         {1, "Sale", dec("2"), dec("1"), dec("7"), dec("14")}},
        {documents.assembly(1, 6, day, 9, item, dec("2"), dec("12"), dec("1.5"), dec("36")), 9,
         {1, "Assembly", dec("-2"), dec("12"), dec("18"), dec("-36")}},
        {documents.assembly(1, 6, day, 7, "01-01-01-0002", dec("3"), dec("1"), dec("19"), dec("57")), 7,
         {1, "Production", dec("3"), dec("1"), dec("19"), dec("57")}},
        {documents.assembly(1, 6, day, 8, "01-01-01-0003", dec("2"), dec("1"), dec("0"), dec("0")), 8,
         {1, "Waste", dec("2"), dec("1"), dec("0"), dec("0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.docDesc.toStdString() + " " + std::to_string(c.docType));
        const Row got = row(c.pkid, c.docType);
        EXPECT_EQ(got.locId, c.expected.locId);
        EXPECT_EQ(got.docDesc, c.expected.docDesc);
        EXPECT_EQ(got.qty, c.expected.qty);
        EXPECT_EQ(got.conver, c.expected.conver);
        EXPECT_EQ(got.rate, c.expected.rate);
        EXPECT_EQ(got.amount, c.expected.amount);
    }
    // Nine writes make ten rows, since the transfer counts twice. A kind that produced an extra
    // row would pass the lookups above and be caught here.
    EXPECT_EQ(rowCount(), int(std::size(cases)));
}

// The item ledger report's view: the same lines with the quantity in stock units.
TEST_P(LedgerViewTest, TheItemLedgerViewHoldsEveryLineOfTheLedger)
{
    LedgerDocuments documents(connection());
    documents.receipt(1, 1, day, item, dec("3"), dec("12"), dec("10"));
    documents.purchaseReturn(1, 1, day, item, dec("2"), dec("1"), dec("5"));
    documents.transfer(1, 2, 7, day, item, dec("5"), dec("1"), dec("4"));
    documents.consumption(1, 3, day, item, dec("1.5"), dec("2"), dec("3"));
    documents.sale(1, 4, day, item, dec("2"), dec("1"), dec("7"));
    documents.assembly(1, 6, day, 9, item, dec("2"), dec("12"), dec("1.5"), dec("36"));
    documents.assembly(1, 6, day, 7, "01-01-01-0002", dec("3"), dec("1"), dec("19"), dec("57"));
    // The placeholder takes the one column the two views name differently. It keeps its place in
    // the list, because EXCEPT matches columns by position.
    const QString columns = "ItemID, LocID, DocDate, DocType, DocDesc, DocNo, pkid, SrNo, %1, Amount";
    const QString ledger = "SELECT " + columns.arg("Qty * Conver") + " FROM ICLEDG";
    const QString moves = "SELECT " + columns.arg("Units") + " FROM ICLEDGQ";
    // EXCEPT compares sets and drops duplicates, so a line that appeared twice would go unnoticed
    // below. The row counts are compared for that reason.
    EXPECT_EQ(db::scalar(connection(), "SELECT COUNT(*) FROM ICLEDGQ").toInt(), rowCount());
    // One direction finds lines ICLEDGQ lacks or shows differently, the next finds lines it has in
    // excess. The receipt of 3 x 12, for example, must appear there with 36 units.
    EXPECT_EQ(db::scalar(connection(), "SELECT COUNT(*) FROM (" + ledger + " EXCEPT " + moves + ") x").toInt(), 0);
    EXPECT_EQ(db::scalar(connection(), "SELECT COUNT(*) FROM (" + moves + " EXCEPT " + ledger + ") x").toInt(), 0);
}

TEST_P(LedgerViewTest, TheSavingDayIsADateAndABadStampGivesNull)
{
    LedgerDocuments documents(connection());
    documents.receipt(1, 1, day, item, dec("1"), dec("1"), dec("1"));
    // A stamp counts only as eight digits that name a real day. 2024 is a leap year and 2023 is
    // not, so 29 February passes once and fails once; November has no 31st. The stamps with a
    // trailing blank or a leading plus are eight characters long, so a test of the length alone
    // would let them through.
    const struct {
        QString stamp;
        QDate expected;
    } cases[] = {{"20240229", QDate(2024, 2, 29)}, {"20230229", {}}, {"", {}}, {"2024-3-1", {}},
                 {"20241301", {}}, {"2024010a", {}}, {"20240100", {}}, {"20241131", {}}, {"00000000", {}},
                 {"202401011", {}}, {"2024011", {}}, {"2024011 ", {}}, {"+0240101", {}}, {"19991231", QDate(1999, 12, 31)},
                 {"00010101", QDate(1, 1, 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp.toStdString());
        // The same single receipt is stamped anew for each case, so the query below has just one
        // row to read.
        documents.setSysDate("ICRECH", c.stamp);
        db::Query query(connection(), "SELECT SysDate FROM ICLEDG");
        query.exec();
        ASSERT_TRUE(query.next());
        // A null from the database must arrive as a null QDate, which equals the empty expected
        // value.
        EXPECT_EQ(query.date("SysDate"), c.expected);
    }
}

TEST_P(LedgerViewTest, EditsAndDeletesShowAtOnceWhateverTheCaseOfTheNames)
{
    LedgerDocuments documents(connection());
    const std::int64_t line = documents.receipt(1, 1, day, item, dec("3"), dec("1"), dec("2"));
    // The table is changed directly, past LedgerDocuments, so the new quantity can reach the
    // ledger only through the view itself.
    run("UPDATE ICRECD SET Qty = 4 WHERE DetID = ?", {line});
    // The column and view names are in lower case on purpose: both databases must resolve them as
    // they do the spelling used elsewhere.
    db::Query stock(connection(), "SELECT SUM(qty * conver) AS stock FROM icledg WHERE itemid = ? AND locid = 1 AND docdate <= ?");
    stock.exec({item, day});
    ASSERT_TRUE(stock.next());
    EXPECT_EQ(stock.decimal("stock"), Decimal(4));
    EXPECT_EQ(db::scalar(connection(), "SELECT COUNT(*) FROM IcLedg WHERE ItemID = ?", {item.toLower()}).toInt(), 1);
    run("DELETE FROM ICRECD WHERE DetID = ?", {line});
    EXPECT_EQ(rowCount(), 0);
}

TEST_P(LedgerViewTest, CurrentStockGivesEachLocationsStockOfItsItemsOnly)
{
    // CurrentStock shows the description and unit of each item, so the items need master records
    // here. The tests that read only ICLEDG do without them.
    for (const QString& id : {item, QString("01-01-01-0002"), QString("01-01-01-0003")})
        run("INSERT INTO ICITEM (ItemID, Descp, StockUnit) VALUES (?, ?, 'Pcs')", {id, "Item " + id});
    LedgerDocuments documents(connection());
    // For the first item location 1 ends with 3 x 12 - 5 - 0.25 = 30.75, and location 2 with 1 + 5
    // = 6, the 5 coming from the transfer.
    documents.receipt(1, 1, day, item, dec("3"), dec("12"), dec("10"));
    documents.receipt(2, 1, day, item, dec("1"), dec("1"), dec("10"));
    documents.transfer(1, 2, 1, day, item, dec("5"), dec("1"), dec("4"));
    documents.sale(1, 1, day, item, dec("0.25"), dec("1"), dec("7"));
    documents.receipt(1, 2, day, "01-01-01-0002", dec("2"), dec("1"), dec("10"));
    documents.consumption(1, 1, day, "01-01-01-0002", dec("2"), dec("1"), dec("10"));
    documents.receipt(2, 2, day, "01-01-01-0003", dec("4"), dec("1"), dec("10"));
    struct Case {
        int locId;
        std::vector<std::pair<QString, Decimal>> stock;
    };
    // The second item is received and consumed in full at location 1 and must still be listed,
    // with zero. The third has moved only at location 2 and must not show at location 1. Location
    // 3 has no lines and gives no rows.
    const Case cases[] = {
        {1, {{item, dec("30.75")}, {"01-01-01-0002", dec("0")}}},
        {2, {{item, dec("6")}, {"01-01-01-0003", dec("4")}}},
        {3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locId);
        db::Query stock(connection(), "SELECT ItemID, Descp, StockUnit, LocID, Stock FROM CurrentStock WHERE LocID = ?"
                                      " ORDER BY ItemID");
        stock.exec({c.locId});
        // Rows are matched one by one, so the expected items must stand in ItemID order, as the
        // query returns them.
        for (const auto& [id, expected] : c.stock) {
            ASSERT_TRUE(stock.next());
            EXPECT_EQ(stock.text("ItemID"), id);
            EXPECT_EQ(stock.text("Descp"), "Item " + id);
            EXPECT_EQ(stock.integer("LocID"), c.locId);
            EXPECT_EQ(stock.decimal("Stock"), expected);
        }
        // A further row would be an item that does not belong to this location.
        EXPECT_FALSE(stock.next());
    }
}

// The engine's reads filter by item (or serial number), location and date:
// every branch must reach the line table through an index, never a scan.
// PostgreSQL explains no prepared statement, so a function of the session
// explains the read with the values bound.
class LedgerPlanTest : public LedgerViewTest {
protected:
    // Returns the plan as lines of text, in each database's own wording. The filter must hold
    // three placeholders in the order item or serial number, location, date, because the values
    // are bound in that order.
    QStringList plan(const QString& filter)
    {
        const QString select = "SELECT SUM(Qty * Conver), SUM(Amount) FROM ICLEDG WHERE " + filter;
        QStringList lines;
        if (backend() == db::Backend::SQLite) {
            db::Query plan(connection(), "EXPLAIN QUERY PLAN " + select);
            plan.exec({item, 1, day});
            while (plan.next())
                lines << plan.value("detail").toString();
            return lines;
        }
        // The statement runs inside the function through EXECUTE ... USING, which refers to its
        // values as $1, $2 and $3, so each question mark is numbered in turn.
        QString numbered;
        int placeholder = 0;
        for (const QChar c : select)
            numbered += c == u'?' ? QString("$%1").arg(++placeholder) : QString(c);
        // On tables this small PostgreSQL would prefer a sequential scan even where an index fits.
        // With such scans discouraged, one that still appears means that no index could serve the
        // branch.
        run("SET enable_seqscan = off");
        // The select is placed inside a quoted string, so the filter must contain no single quote.
        // The function lives in the session's temporary schema and goes away with the session.
        run(QString("CREATE OR REPLACE FUNCTION pg_temp.ledger_plan(key citext, loc integer, upto date)"
                    " RETURNS SETOF text LANGUAGE plpgsql AS $body$ BEGIN RETURN QUERY EXECUTE"
                    " 'EXPLAIN %1' USING key, loc, upto; END $body$")
                .arg(numbered));
        // The schema has to be named: PostgreSQL does not search the temporary schema for
        // functions.
        db::Query plan(connection(), "SELECT * FROM pg_temp.ledger_plan(?, ?, ?)");
        plan.exec({item, 1, day});
        while (plan.next())
            lines << plan.value(0).toString();
        return lines;
    }
};

TEST_P(LedgerPlanTest, ItemLocationAndDateReachEveryBranchThroughAnIndex)
{
    const bool sqlite = backend() == db::Backend::SQLite;
    // The plan for the serial number is read with the item's code bound in its place. That does no
    // harm, since only the plan is looked at and no rows are expected.
    for (const QString filter : {"ItemID = ? AND LocID = ? AND DocDate <= ?", "SrNo = ? AND LocID = ? AND DocDate <= ?"}) {
        SCOPED_TRACE(filter.toStdString());
        const QStringList lines = plan(filter);
        const QString text = lines.join('\n');
        // SQLite reads the view's own rows from a co-routine: that scan is no table's.
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains(sqlite ? "SCAN" : "Seq Scan") && !line.contains("SCAN ICLEDG")) << text.toStdString();
        // For SQLite the text matches index names that begin with ICRE, such as those of the
        // receipt lines (ICRECD) and the return lines (ICRETD). A covering index is worded
        // differently in the plan and would not be counted.
        EXPECT_GE(text.count(sqlite ? "USING INDEX ICRE" : "Index"), 2) << text.toStdString();
    }
}

// One location's stock must read that location's lines only: SQLite does
// not carry a condition on a grouped column into the ledger's branches.
TEST_P(LedgerPlanTest, OneLocationsCurrentStockReadsOnlyThatLocationsLines)
{
    if (backend() != db::Backend::SQLite)
        GTEST_SKIP() << "PostgreSQL pushes the location into the grouping";
    db::Query plan(connection(), "EXPLAIN QUERY PLAN SELECT * FROM CurrentStock WHERE LocID = ?");
    plan.exec({1});
    QStringList lines;
    while (plan.next())
        lines << plan.value("detail").toString();
    // Any plan line with this text means a table was read from end to end.
    EXPECT_EQ(lines.filter("SCAN d").size(), 0) << lines.join('\n').toStdString();
    // The location must be the condition of the index search on the receipt lines, not a filter
    // applied to rows already read.
    EXPECT_TRUE(lines.join('\n').contains("ICRECDDocument (LocID=?)")) << lines.join('\n').toStdString();
}

// The plan fixture derives from the view fixture only to share its members. Tests belong to the
// suite they are written for, so the view tests are not run again here.
KESTRIX_BOTH_BACKENDS(LedgerPlanTest);
KESTRIX_BOTH_BACKENDS(LedgerViewTest);

}  // namespace

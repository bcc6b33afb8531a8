/*
 * Checks the change of an item's code throughout a company database, both as a rename to an unused
 * code and as a combine into an item that already exists. The fixture puts rows naming the item
 * into the tables that hold item codes, and the tests then look for the old and new codes there.
 * Refusals must leave the data as it was, also when a sheet of pairs fails partway. The last test
 * compares the list of rewritten columns with the live schema.
 */
#include "support/backend_fixture.h"
#include "support/builders/item.h"
#include "support/sheet_builder.h"

#include "core/error.h"
#include "database/catalogue.h"
#include "database/item_change.h"
#include "database/item_code_columns.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

const QString kFrom = QStringLiteral("01-01-01-0001");
const QString kOther = QStringLiteral("01-01-01-0002");
// Has no row in the item master, so changing kFrom to it is a rename, while changing kFrom to
// kOther is a combine.
const QString kNew = QStringLiteral("01-01-01-0009");

class ItemChangeTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A new code is accepted only if its segments are set up. Just 01, 01-01 and 01-01-01 are,
        // which is why the refusal test can use 02 and 01-02 as missing ones.
        run("INSERT INTO ICSEG1 (Seg1ID) VALUES ('01')");
        run("INSERT INTO ICSEG2 (Seg2ID, Seg1ID) VALUES ('01-01', '01')");
        run("INSERT INTO ICSEG3 (Seg3ID, Seg1ID, Seg2ID) VALUES ('01-01-01', '01', '01-01')");
        testsupport::Item(kFrom).description("Old").seg1Id("01").seg2Id("01-01").seg3Id("01-01-01").insert(connection());
        testsupport::Item(kOther).description("Kept").insert(connection());
        // This linked code is the item code without its dashes. The rename is expected to carry it
        // along, from 0101010001 to 0101010009.
        run("INSERT INTO ICITEML (ItemID, item) VALUES (?, '0101010001')", {kFrom});
        // Makes another item refer to kFrom, so that the EItemID column also has something to
        // rewrite.
        run("UPDATE ICITEM SET EItemID = ? WHERE ItemID = ?", {kFrom, kOther});
        seedRows(kFrom, 1);
    }

    // A row of each table that holds an item code, naming `item`.
    void seedRows(const QString& item, int number)
    {
        // The number keeps the document rows of two items apart, but some rows differ in the item
        // alone, such as unit BOX or price list A. Those collide when items are combined, and the
        // number stored as Conver or Price then tells whose row was kept. ICINCNTQ names the item
        // in two columns.
        const std::vector<std::pair<QString, std::vector<db::Value>>> rows{
            {"INSERT INTO ICUNIT (ItemID, Unit, Conver) VALUES (?, 'BOX', ?)", {item, number}},
            {"INSERT INTO ICITEML (ItemID, item) VALUES (?, ?)", {item, QString("CODE%1").arg(number)}},
            {"INSERT INTO ICITEMP (ItemID) VALUES (?)", {item}},
            {"INSERT INTO ICPRIC (PriceList, ItemID, Price) VALUES ('A', ?, ?)", {item, number}},
            {"INSERT INTO icreord (LocID, ItemID) VALUES (1, ?)", {item}},
            {"INSERT INTO ICINCNTQ (IncentiveID, TItemid, SItemID) VALUES (?, ?, ?)", {number, item, item}},
            {"INSERT INTO ICRECD (DocNo, LocID, ItemID) VALUES (?, 1, ?)", {number, item}},
            {"INSERT INTO ICRETD (DocNo, LocID, ItemID) VALUES (?, 1, ?)", {number, item}},
            {"INSERT INTO PSSALED (DocNo, LocID, ItemID) VALUES (?, 1, ?)", {number, item}},
            {"INSERT INTO ICTRAND (DocNo, FromLocID, ItemID) VALUES (?, 1, ?)", {number, item}},
            {"INSERT INTO ICCNSD (DocNo, ItemID) VALUES (?, ?)", {number, item}},
            {"INSERT INTO ICNSGPD (DocNo, TypeID, ItemID) VALUES (?, 1, ?)", {number, item}},
            {"INSERT INTO POD (LocID, DocNo, ItemID) VALUES (1, ?, ?)", {number, item}},
            {"INSERT INTO REQD (DetailID, DocNo, LocID, ItemID) VALUES (?, ?, 1, ?)", {number, number, item}},
            {"INSERT INTO ICBOMH (BomID, ItemID) VALUES (?, ?)", {number, item}},
            {"INSERT INTO ICBOMD (BomID, ItemID) VALUES (?, ?)", {number, item}},
            {"INSERT INTO ICASMD (DocNo, LocID, ItemID, TransType) VALUES (?, 1, ?, 1)", {number, item}},
            {"INSERT INTO PSOrdD (DocNo, LocID, ItemID) VALUES (?, 1, ?)", {number, item}},
        };
        for (const auto& [sql, values] : rows)
            run(sql, values);
    }

    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // program's own column list. Only the item code is bound.
    int rowsNaming(const database::ItemCodeColumn& column, const QString& item)
    {
        return value(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(column.table, column.column), {item}).toInt();
    }
};

TEST_P(ItemChangeTest, ARenameRewritesEveryItemColumnAndTheItemsOwnRow)
{
    database::sp_itemchange(connection(), kFrom, kNew);
    for (const database::ItemCodeColumn& column : database::itemCodeColumns()) {
        SCOPED_TRACE((column.table + "." + column.column).toStdString());
        EXPECT_EQ(rowsNaming(column, kFrom), 0);
        // Guards the check above, which would also pass on a column that never held the item. A
        // column newly added to the list therefore needs a row from the fixture too. More than one
        // is allowed, since ICITEML holds two rows for this item.
        EXPECT_GE(rowsNaming(column, kNew), 1);
    }
    EXPECT_EQ(value("SELECT Descp FROM ICITEM WHERE ItemID = ?", {kNew}).toString(), "Old");
    EXPECT_EQ(value("SELECT seg3id FROM ICITEM WHERE ItemID = ?", {kNew}).toString(), "01-01-01");
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICITEML WHERE ItemID = ? AND item = '0101010009'", {kNew}).toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICITEM WHERE ItemID = ?", {kFrom}).toInt(), 0);
}

TEST_P(ItemChangeTest, ACombineKeepsTheToItemsRowWhereAKeyWouldHoldBoth)
{
    // Gives kOther the same kinds of rows with number 2, against 1 for kFrom, so a 2 in Conver and
    // Price below shows that the row of the item combined into has won.
    seedRows(kOther, 2);
    database::sp_itemchange(connection(), kFrom, kOther);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICITEM WHERE ItemID = ?", {kFrom}).toInt(), 0);
    EXPECT_EQ(value("SELECT Conver FROM ICUNIT WHERE ItemID = ? AND Unit = 'BOX'", {kOther}).toDouble(), 2.0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICUNIT WHERE ItemID = ?", {kOther}).toInt(), 1);
    EXPECT_EQ(value("SELECT Price FROM ICPRIC WHERE ItemID = ?", {kOther}).toDouble(), 2.0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICITEMP WHERE ItemID = ?", {kOther}).toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM icreord WHERE ItemID = ?", {kOther}).toInt(), 1);
    // Codes other than the kept ones move over; documents all follow.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICITEML WHERE ItemID = ?", {kOther}).toInt(), 3);
    // One sales line came from each item. The document numbers differ, so no key stands in the way
    // and both remain.
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSSALED WHERE ItemID = ?", {kOther}).toInt(), 2);
    // This column named kFrom before, so after the combine the item refers to itself.
    EXPECT_EQ(value("SELECT EItemID FROM ICITEM WHERE ItemID = ?", {kOther}).toString(), kOther);
}

TEST_P(ItemChangeTest, RefusesWithoutChangingAnything)
{
    // Each entry holds the from code, the to code and the exact message. For 02-01-01-0001 the
    // segments 02-01 and 02-01-01 are missing as well, but only the first missing one is named.
    const std::vector<std::tuple<QString, QString, QString>> refusals{
        {"", kNew, "The from item code is empty."},
        {kFrom, "01-01-01", "The to item code \"01-01-01\" is not an item code."},
        {kFrom, "01-01-01-0001", "The item codes 01-01-01-0001 and 01-01-01-0001 are the same."},
        {"01-01-01-0077", kNew, "The item code 01-01-01-0077 is not in the item master."},
        {kFrom, "02-01-01-0001", "The item code 02-01-01-0001 has the segment 02, which is not in ICSEG1."},
        {kFrom, "01-02-01-0001", "The item code 01-02-01-0001 has the segment 01-02, which is not in ICSEG2."},
    };
    for (const auto& [from, to, message] : refusals) {
        SCOPED_TRACE(message.toStdString());
        try {
            database::sp_itemchange(connection(), from, to);
            ADD_FAILURE() << "changed";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), message);
        }
        // Checked after each refusal because the cases share one database, and each relies on
        // those before it having changed nothing.
        EXPECT_EQ(value("SELECT COUNT(*) FROM PSSALED WHERE ItemID = ?", {kFrom}).toInt(), 1);
    }
}

TEST_P(ItemChangeTest, ASheetRunIsOneTransactionAndARefusedPairNamesItsRow)
{
    testsupport::Item("01-01-01-0005").insert(connection());
    const QStringList headings{"FromItemID", "TOITEMID"};
    // The first two pairs are good and the third names an unknown item. Headings take row 1 of the
    // sheet, so the third pair is row 4 in the message.
    const platform::Sheet refused = testsupport::makeSheet(
        "Pairs", headings, {{kFrom, kNew}, {QString("01-01-01-0005"), kOther}, {QString("01-01-01-0077"), QString("01-01-01-0078")}});
    try {
        database::changeItemCodes(connection(), refused);
        ADD_FAILURE() << "changed";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "Sheet Pairs, row 4: The item code 01-01-01-0077 is not in the item master.");
    }
    // Both from items are still in the master, so the two good pairs were undone together with the
    // refused one.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICITEM WHERE ItemID IN (?, '01-01-01-0005')", {kFrom}).toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSSALED WHERE ItemID = ?", {kFrom}).toInt(), 1);

    int steps = 0;
    const platform::Sheet pairs = testsupport::makeSheet("Pairs", headings, {{kFrom, kNew}, {QString("01-01-01-0005"), kOther}});
    // The first pair is a rename and the second a combine, so one run covers both. The return
    // value counts the pairs changed, and the callback runs once for each.
    EXPECT_EQ(database::changeItemCodes(connection(), pairs, [&](const QString&, const QString&) { ++steps; }), 2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICITEM WHERE ItemID IN (?, '01-01-01-0005')", {kFrom}).toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSSALED WHERE ItemID = ?", {kNew}).toInt(), 1);
}

// Every column that holds an item code is rewritten by the change, or left
// on purpose.
TEST_P(ItemChangeTest, EveryItemCodeColumnOfTheSchemaIsListedOrExcluded)
{
    // A column belongs here only if the change is meant to pass it by; any other goes into
    // itemCodeColumns().
    const QStringList excluded{
        "ICITEM.ItemID",  // the item's own row, renamed apart
        "ICITEML.item",   // a linked code, not an item code
        "MSale.itemid",   // a branch's sales as its till sent them
        "discounts.ItemID",  // the tills' discounts, sent as they stand
    };
    QStringList listed;
    // Names are compared in lower case because the list and the schema need not agree on case.
    for (const database::ItemCodeColumn& column : database::itemCodeColumns())
        listed << (column.table + "." + column.column).toLower();
    // Walks the tables that the database really has, so a new column whose name ends in itemid
    // fails the test until someone lists or excludes it.
    for (const QString& table : database::catalogue::userTables(connection())) {
        for (const database::CatalogueColumn& column : database::catalogue::columns(connection(), table)) {
            const QString name = column.name.toLower();
            // The ending also catches prefixed names such as TItemid, SItemID and EItemID. A
            // column that holds item codes under some other name would not be noticed here.
            if (!(name == "itemid" || name.endsWith("itemid") || name == "item"))
                continue;
            const QString qualified = (table + "." + column.name).toLower();
            EXPECT_TRUE(listed.contains(qualified) || excluded.contains(qualified, Qt::CaseInsensitive)) << qualified.toStdString();
        }
    }
}

KESTRIX_BOTH_BACKENDS(ItemChangeTest);

}  // namespace

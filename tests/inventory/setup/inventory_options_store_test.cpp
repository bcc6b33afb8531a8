/*
 * Tests how the inventory options are kept: one row in ICSETUP, the Integrated marks in GLBOOKS
 * and the captions in Objects, all written by one save. A load tidies odd stored values into
 * usable ones, and a save that is refused must leave these tables as they were. The tests prepare
 * rows with plain SQL and read them back the same way, so load and save are checked separately and
 * not just against each other.
 */
#include "support/backend_fixture.h"
#include "support/builders/account.h"
#include "support/builders/location.h"

#include "core/error.h"
#include "inventory/setup/inventory_options_store.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

using namespace inventory;

class InventoryOptionsStoreTest : public testsupport::CompanyDatabaseTest {
protected:
    // Every call builds a new store, so what a load returns has to come from the database and not
    // from the object that saved.
    InventoryOptionsStore store() { return InventoryOptionsStore(connection()); }
    // Sorted by BookID, so the result can be compared with a fixed list whatever order the rows
    // were inserted in.
    QStringList integratedBooks()
    {
        db::Query rows(connection(), "SELECT BookID FROM GLBOOKS WHERE Integrated = 1 ORDER BY BookID");
        rows.exec();
        QStringList books;
        while (rows.next())
            books << rows.text("BookID");
        return books;
    }
};

TEST_P(InventoryOptionsStoreTest, AnEmptyTableGetsItsRowWithTheDefaults)
{
    EXPECT_FALSE(store().load().has_value());
    InventoryOptions options;
    // Only the company is filled in; the other values read back below are the defaults of
    // InventoryOptions.
    options.companyId = "C01";
    store().save(options);
    db::Query row(connection(), "SELECT * FROM ICSETUP");
    row.exec();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text("CompanyID"), "C01");
    EXPECT_EQ(row.integer("CostingMethod"), 2);
    EXPECT_EQ(row.integer("AccLinkOn"), 1);
    EXPECT_EQ(row.integer("SalesLinkOn"), 1);
    EXPECT_EQ(row.integer("AllowNegative"), 0);
    // A location or percentage that was not given is stored as NULL, not as 0 or empty text.
    EXPECT_TRUE(row.isNull("CurrentLocID"));
    EXPECT_TRUE(row.isNull("WhTaxPer"));
    EXPECT_TRUE(row.isNull("SysDate"));
    EXPECT_FALSE(row.next());
}

TEST_P(InventoryOptionsStoreTest, StoredValuesComeBackAndOddOnesShowTheDefaults)
{
    // Three values here are odd on purpose: the padded name is trimmed, costing method 5 reads as
    // 2, and the NULL account link reads as 1.
    run("INSERT INTO ICSETUP (CompanyID, Segment1, CostingMethod, AccLinkOn, CurrentLocID, SalesLinkOn, WhTaxPer)"
        " VALUES ('C01', '  Group ', 5, NULL, 7, 0, 3.5)");
    const auto options = store().load();
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->segmentNames[0], "Group");
    EXPECT_EQ(options->costingMethod, 2);
    EXPECT_EQ(options->accountLink, 1);
    EXPECT_EQ(options->currentLocation, 7);
    EXPECT_EQ(options->withholdingPercent, "3.5");
    // SalesLinkOn keeps its value; a location not chosen keeps the stored one.
    InventoryOptions changed = *options;
    changed.currentLocation.reset();
    store().save(changed);
    EXPECT_EQ(value("SELECT SalesLinkOn FROM ICSETUP").toInt(), 0);
    EXPECT_EQ(value("SELECT CurrentLocID FROM ICSETUP").toInt(), 7);
    // The save writes the trimmed name back, so the padding is gone from the table too.
    EXPECT_EQ(value("SELECT Segment1 FROM ICSETUP").toString(), "Group");
}

TEST_P(InventoryOptionsStoreTest, ExactlyTheNamedBooksAreIntegratedAndTheCatalogueTakesTheNames)
{
    // Only CP starts out integrated, so the save has to clear a mark as well as set new ones; JV
    // is neither marked nor named and stays off.
    for (const char* book : {"JV", "PR", "SL", "CP"})
        run("INSERT INTO GLBOOKS (BookID, BookName, Integrated) VALUES (?, ?, ?)", {book, book, QString(book) == "CP"});
    run("INSERT INTO Objects (ObjSName, ObjName, ModuleName, SubMenu) VALUES ('ICSeg1', 'Segment 1', 'Inventory', 'Setup')");
    run("INSERT INTO Objects (ObjSName, ObjName, ModuleName, SubMenu) VALUES ('ICOpt4', 'Optional 4', 'Inventory', 'Setup')");
    InventoryOptions options;
    options.companyId = "C01";
    options.segmentNames = {"Group", "Kind", "Size"};
    options.optionFour = "Brand";
    options.books[int(OptionBook::Purchases)] = "PR";
    options.books[int(OptionBook::Sales)] = "SL";
    // Two purposes may share one book; SL is simply marked once.
    options.books[int(OptionBook::PaymentReceipts)] = "SL";
    store().save(options);
    EXPECT_EQ(integratedBooks(), QStringList({"PR", "SL"}));
    EXPECT_EQ(value("SELECT ObjName FROM Objects WHERE ObjSName = 'ICSeg1'").toString(), "Group");
    EXPECT_EQ(value("SELECT ObjName FROM Objects WHERE ObjSName = 'ICOpt4'").toString(), "Brand");
    // Existing captions are renamed, but none are added: Kind and Size have no row here and get
    // none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Objects").toInt(), 2);
}

TEST_P(InventoryOptionsStoreTest, ARefusedSaveChangesNothing)
{
    run("INSERT INTO GLBOOKS (BookID, BookName, Integrated) VALUES ('CP', 'Cash', 1)");
    testsupport::Account("02-001-0009", "W.H. Tax").insert(connection());
    InventoryOptions options;
    options.companyId = "C01";
    options.withholdingPercent = "abc";
    // EXPECT_THROW cannot look at the message, so the error is caught by hand, and ADD_FAILURE
    // reports the case where nothing is thrown.
    try {
        store().save(options);
        ADD_FAILURE() << "a percentage that is no number was saved";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "W.H. Percentage must be a number.");
    }
    options.withholdingPercent = "2.5";
    // The percentage is valid now, but this account does not exist; only the one ending in 0009
    // was inserted.
    options.withholdingAccount = "02-001-0001";
    EXPECT_THROW(store().save(options), core::Error);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICSETUP").toInt(), 0);
    // The options name no book, so a save that had got as far as the books would have cleared CP.
    EXPECT_EQ(integratedBooks(), QStringList({"CP"}));
    options.withholdingAccount = "02-001-0009";
    store().save(options);
    EXPECT_EQ(store().load()->withholdingPercent, "2.5");
}

TEST_P(InventoryOptionsStoreTest, AccountsKeptPerSegmentLockTheLinkLevel)
{
    EXPECT_FALSE(store().accountLinkLocked());
    // One row of accounts for a segment is enough to lock the link level.
    run("INSERT INTO ICACCS (LocID, SegID) VALUES (1, '01-02')");
    EXPECT_TRUE(store().accountLinkLocked());
    // Inserted as 2 then 1 to show that the list comes back ordered by location number.
    testsupport::addLocation(connection(), 2, "Warehouse");
    testsupport::addLocation(connection(), 1, "Shop");
    const auto locations = store().locations();
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0].second, "Shop");
    EXPECT_EQ(locations[1].first, 2);
}

KESTRIX_BOTH_BACKENDS(InventoryOptionsStoreTest);

}  // namespace

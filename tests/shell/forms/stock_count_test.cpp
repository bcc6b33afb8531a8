/*
 * Checks the arithmetic and the saving of a stock count against a database, without a window. The
 * fixture sets up one location and a handful of items; receive() books stock through the same
 * writeOpeningDocument() that later stores the adjustment. StockCount::variances() compares a
 * sheet with that book, document() turns the result into an opening document, and the tests read
 * the stored rows back. Stock has to be received before the variances are taken.
 */
#include "support/backend_fixture.h"
#include "support/builders/company_options.h"
#include "support/builders/item.h"
#include "support/builders/location.h"
#include "support/sheet_builder.h"

#include "core/error.h"
#include "database/opening_document.h"
#include "platform/db/query.h"
#include "shell/forms/stockcount/stock_count.h"

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using shell::forms::StockCount;
using shell::forms::StockCountScope;

// A fixed day, so that receipts can be placed before it, on it and after it.
const QDate kCountDay(2026, 6, 30);

class StockCountTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The number 3 comes back as DbID in the header of the saved adjustment.
        testsupport::CompanyOptions().dbId(3).insert(connection());
        testsupport::addLocation(connection(), 1, "Store");
        for (const char* item : {"01-01-01-0001", "01-01-01-0002", "01-01-01-0003", "01-01-01-0004", "09-01-01-0001"})
            testsupport::Item(item).stockUnit("PCS").insert(connection());
    }

    // Books one line at location 1. `conver` is the number of stock units in `unit`: one BOX with
    // 12 adds 12 PCS. The rate is left empty and follows from the amount, which must be a readable
    // number since the parse result is used unchecked.
    void receive(QDate date, const char* item, const char* unit, int conver, int qty, const char* amount)
    {
        database::writeOpeningDocument(connection(),
                                       {1, date, "clerk", {{item, unit, Decimal(conver), Decimal(qty), {}, *Decimal::parse(amount)}}});
    }

    // The headings are spelled unlike those in the messages ("Qty"), so letter case must not
    // matter. They take row 1 of the sheet, and the first entry of `rows` is row 2.
    platform::Sheet counted(const std::vector<std::vector<QVariant>>& rows)
    {
        return testsupport::makeSheet("Count", {"ITEMID", "qty"}, rows);
    }

    // Z sorts after the digits, so the upper bound takes in the items that begin with 01 and
    // leaves out 09-01-01-0001.
    StockCountScope scope() const { return {1, kCountDay, "", "01-ZZ-ZZ-ZZZZ"}; }
};

TEST_P(StockCountTest, VariancesAgainstTheBookInStockUnitsAtTheAverageRate)
{
    receive(QDate(2026, 6, 1), "01-01-01-0001", "PCS", 1, 3, "10");    // rate 3.33
    receive(QDate(2026, 6, 1), "01-01-01-0002", "PCS", 1, 8, "1");     // rate 0.125: 0.12
    receive(QDate(2026, 6, 30), "01-01-01-0003", "BOX", 12, 1, "24");  // 12 in stock units, rate 2
    receive(QDate(2026, 7, 1), "01-01-01-0003", "PCS", 1, 50, "100");  // after the day: not counted
    receive(QDate(2026, 6, 2), "01-01-01-0004", "PCS", 1, 5, "5");     // not counted: all short
    // The temporary sheet lives until this statement ends, which covers the call; the lines that
    // come back may not depend on it later.
    const auto lines = StockCount::variances(connection(), scope(),
                                             std::make_unique<platform::Sheet>(counted({
                                                 {QString("01-01-01-0001"), 2},
                                                 {QString("01-01-01-0002"), 4},
                                                 {QString("01-01-01-0002"), 5},
                                                 {QString("01-01-01-0003"), 10},
                                                 {QString("09-01-01-0001"), 7},  // outside the range
                                                 {QString("01-01-01-0099"), 1},  // not an item
                                             }))
                                                 .get());
    struct Expected {
        QString item;
        QString unit;
        QString stock;
        QString qty;
        QString rate;
        QString amount;
    };
    // Counted less book: 2 - 3 = -1 at 3.33; the two rows of the second item add up to 9, and 9 -
    // 8 = 1 at 0.12; 10 - 12 = -2 at 2. The fourth item has no row and counts as 0, so 0 - 5 = -5.
    // The unknown item has no unit and rate 0.
    const std::vector<Expected> expected{
        {"01-01-01-0001", "PCS", "3.0000", "-1.0000", "3.3300", "-3.3300"},
        {"01-01-01-0002", "PCS", "8.0000", "1.0000", "0.1200", "0.1200"},
        {"01-01-01-0003", "PCS", "12.0000", "-2.0000", "2.0000", "-4.0000"},
        {"01-01-01-0004", "PCS", "5.0000", "-5.0000", "1.0000", "-5.0000"},
        {"01-01-01-0099", "", "0.0000", "1.0000", "0.0000", "0.0000"},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        SCOPED_TRACE(expected[index].item.toStdString());
        EXPECT_EQ(lines[index].itemId, expected[index].item);
        EXPECT_EQ(lines[index].unit, expected[index].unit);
        EXPECT_EQ(lines[index].stock.toString(), expected[index].stock);
        EXPECT_EQ(lines[index].qty.toString(), expected[index].qty);
        EXPECT_EQ(lines[index].rate.toString(), expected[index].rate);
        EXPECT_EQ(lines[index].amount.toString(), expected[index].amount);
    }
    // One line for an unknown item is enough to hold back the whole count; without that last line
    // the rest may be saved.
    EXPECT_FALSE(StockCount::savable(lines));
    EXPECT_TRUE(StockCount::savable({lines.begin(), lines.end() - 1}));
}

TEST_P(StockCountTest, TheAdjustmentTakesTheLocationsNextNumberWithSignedTotals)
{
    // Sets the location's highest number to 41. The receipt below then takes 42 and the adjustment
    // 43.
    run("INSERT INTO ICRECH (LocID, DocNo, DocDate, Posted) VALUES (1, 41, ?, 1)", {QDate(2026, 1, 1)});
    receive(QDate(2026, 6, 1), "01-01-01-0001", "PCS", 1, 3, "10");
    // With no sheet nothing is counted, so the whole stock is short: -3 at the rounded rate of
    // 3.33 makes the -9.99 checked below.
    const auto lines = StockCount::variances(connection(), scope(), nullptr);
    const auto number = database::writeOpeningDocument(connection(), StockCount::document(scope(), "counter", lines));
    EXPECT_EQ(number, 43);
    db::Query header(connection(), "SELECT TotalQty, TotalAmt, BillAmt, AccountID, Posted, AuditUser, DbID FROM ICRECH "
                                   "WHERE LocID = 1 AND DocNo = 43");
    header.exec();
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.decimal("TotalQty").toString(), "-3.0000");
    EXPECT_EQ(header.decimal("TotalAmt").toString(), "-9.9900");
    EXPECT_EQ(header.decimal("BillAmt").toString(), "-9.9900");
    EXPECT_EQ(header.text("AccountID"), "__-___-____");
    EXPECT_TRUE(header.flag("Posted"));
    EXPECT_EQ(header.text("AuditUser"), "counter");
    EXPECT_EQ(header.integer("DbID"), 3);
    // The book is now at zero.
    EXPECT_TRUE(StockCount::variances(connection(), scope(), nullptr).empty());
}

TEST_P(StockCountTest, RefusalsWriteNothing)
{
    // EXPECT_THROW looks at the type alone. The inner handler checks the text and throws again, so
    // that the macro still sees the error.
    EXPECT_THROW(
        {
            try {
                StockCount::variances(connection(), {7, kCountDay, "", "ZZ"}, nullptr);
            } catch (const core::Error& error) {
                EXPECT_EQ(error.description(), "Location does not exist.");
                throw;
            }
        },
        core::Error);
    // The good first row does not help: one unreadable quantity refuses the sheet. It is the
    // second entry below the headings, hence row 3.
    const platform::Sheet badLastRow = counted({{QString("01-01-01-0001"), 2}, {QString("01-01-01-0002"), QString("two")}});
    try {
        StockCount::variances(connection(), scope(), &badLastRow);
        ADD_FAILURE() << "counted";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "Sheet Count, row 3, column Qty: \"two\" is no number.");
    }
    try {
        // The first line is valid and the second is not, so a save that wrote line by line without
        // undoing it would leave rows for the counts below to find.
        database::writeOpeningDocument(connection(), {1, kCountDay, "x", {{"01-01-01-0001", "PCS", Decimal(1), Decimal(1), {}, {}},
                                                                          {"01-01-01-0099", "PCS", Decimal(1), Decimal(1), {}, {}}}});
        ADD_FAILURE() << "saved";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "ItemID 01-01-01-0099 not found.");
    }
    // Nothing is received in this test, so both tables must still be empty.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECH").toInt(), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECD").toInt(), 0);
}

KESTRIX_BOTH_BACKENDS(StockCountTest);

}  // namespace

/*
 * Checks how the weekly holidays text is read and written, and how the single set of point-of-sale
 * options is stored. The store tests prepare or inspect PSOPT with plain SQL, so a save and a load
 * are each judged without relying on the other.
 */
#include "pos/setup/pos_options_store.h"
#include "pos/setup/weekly_holidays.h"
#include "pos_database_test.h"

#include "common/pos.h"

namespace {

class PosOptionsStoreTest : public PosDatabaseTest {};

TEST(WeeklyHolidays, TheTextTicksDaysAndIsWrittenInOrder)
{
    const struct {
        const char* stored;
        const char* before;
        const char* saved;
    } cases[] = {
        {"16", "", "16"}, {"71", "", "17"}, {"9", "1234567", ""}, {"", "35", "35"}, {"6x6", "1", "6"},
    };
    // The earlier ticks go in first, then the stored text replaces them. "71" comes back as "17",
    // "9" names no day and clears all seven, "6x6" drops day 1 and keeps 6, but an empty text
    // leaves "35" ticked.
    for (const auto& c : cases) {
        pos::WeeklyHolidays days{};
        pos::checkHolidays(days, c.before);
        pos::checkHolidays(days, c.stored);
        EXPECT_EQ(pos::holidaysText(days), c.saved) << c.stored;
    }
}

TEST_P(PosOptionsStoreTest, AnEmptyTableGetsOneRowWithTheCompanyId)
{
    pos::PosOptionsStore store(connection());
    EXPECT_FALSE(store.load());
    // Default options on an empty table: holidays are written as empty text rather than NULL, and
    // both copy counts as 1.
    store.save({}, "C01");
    EXPECT_EQ(value("SELECT CompanyID FROM PSOPT").toString(), "C01");
    EXPECT_EQ(value("SELECT Holidays FROM PSOPT").toString(), "");
    EXPECT_FALSE(value("SELECT Holidays FROM PSOPT").isNull());
    EXPECT_EQ(count("SELECT STaxIncl FROM PSOPT"), 0);
    EXPECT_EQ(count("SELECT InvCopies FROM PSOPT"), 1);
    EXPECT_EQ(count("SELECT PaymCopies FROM PSOPT"), 1);
}

TEST_P(PosOptionsStoreTest, CopiesOutsideOneToNineReadAsOne)
{
    run("INSERT INTO PSOPT (CompanyID, Holidays, STaxIncl, InvCopies, PaymCopies) VALUES ('C01', '71', 1, 0, 12)");
    pos::PosOptionsStore store(connection());
    const auto options = store.load();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->invoiceCopies, 1);
    EXPECT_EQ(options->paymentSlipCopies, 1);
    EXPECT_TRUE(options->salesTaxIncluded);
    EXPECT_EQ(options->holidays, "71");
}

TEST_P(PosOptionsStoreTest, TheFirstRowIsRewrittenAndKeepsItsCompanyId)
{
    run("INSERT INTO PSOPT (CompanyID, Holidays, InvCopies, PaymCopies) VALUES ('A1', '1', 2, 2)");
    run("INSERT INTO PSOPT (CompanyID, Holidays, InvCopies, PaymCopies) VALUES ('B2', '2', 3, 3)");
    pos::PosOptionsStore store(connection());
    // "ZZ" must not reach the table, because a row already exists and keeps its own company id;
    // the B2 row stays as it was.
    store.save({"17", true, 4, 5}, "ZZ");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSOPT"), 2);
    EXPECT_EQ(value("SELECT Holidays FROM PSOPT WHERE CompanyID = 'A1'").toString(), "17");
    EXPECT_EQ(value("SELECT Holidays FROM PSOPT WHERE CompanyID = 'B2'").toString(), "2");
    EXPECT_EQ(store.load()->paymentSlipCopies, 5);

    // The settings object the other screens read sees the saved row.
    run("DELETE FROM PSOPT WHERE CompanyID = 'B2'");
    // With B2 gone, the rewritten A1 row is the only one this object can read.
    common::POS options;
    options.setConnection(&connection());
    options.storeOptions();
    EXPECT_EQ(options.holidays(), "17");
    EXPECT_TRUE(options.salesTaxIncluded());
    EXPECT_EQ(options.printInvoiceCopies(), 4);
}

KESTRIX_BOTH_BACKENDS(PosOptionsStoreTest);

}  // namespace

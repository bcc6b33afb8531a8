/*
 * Exercises the company options store over the fixture's connection, checking results both through
 * the store and by direct SQL on GLSetup. Saving has to keep a single row, whatever was there
 * before, and carry the two segment names on into the Objects menu entries without disturbing
 * rights that refer to them. The choice of closing accounts is checked against prepared segments
 * and accounts. Parsing a database id needs no database, so it runs as a plain TEST outside the
 * fixture.
 */
#include "gl/options/company_options_store.h"
#include "gl_database_test.h"

namespace {

class CompanyOptionsStoreTest : public GlDatabaseTest {
protected:
    static gl::CompanyOptions options()
    {
        gl::CompanyOptions o;
        o.companyId = "C02";
        o.companyName = "Kestrel Traders";
        o.address1 = "1 Main St";
        // The list counts from 0 and the columns from 1, so "Approved" at index 2 is what Sign3
        // holds.
        o.signs = {"Prepared", "Checked", "Approved", "", "", "Paid"};
        o.closingAccount = "30-100-0001";
        o.fiscalStart = QDate(2026, 7, 1);
        o.fiscalEnd = QDate(2027, 6, 30);
        o.segmentOneName = "Group";
        o.segmentTwoName = "Control";
        o.saveOnCommit = true;
        o.dbId = 1;
        return o;
    }
    void insertSetupObjects()
    {
        // GLBooks sits in the same module and menu as the two segment entries, so a rename that
        // reaches too far would show on it.
        run("INSERT INTO Objects (ObjSName, ObjName, ModuleName, SubMenu) VALUES"
            " ('GLSeg1', 'Main Values', 'Accounts', 'Setup'), ('GLSeg2', 'Sub Values', 'Accounts', 'Setup'),"
            " ('GLBooks', 'Books', 'Accounts', 'Setup')");
        // Rights hang on ObjID. If a save deleted the menu entries and inserted them anew, these
        // rows would be lost or point at nothing.
        run("INSERT INTO UserAuth (UserID, ObjID, Rights) SELECT 'clerk', ObjID, 1 FROM Objects");
    }
};

TEST_P(CompanyOptionsStoreTest, AnEmptyTableGetsItsOneRow)
{
    gl::CompanyOptionsStore store(connection());
    EXPECT_FALSE(store.load());
    store.save(options());
    store.save(options());
    const auto loaded = store.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLSetup").toInt(), 1);
    EXPECT_EQ(loaded->companyName, "Kestrel Traders");
    EXPECT_EQ(loaded->signs[2], "Approved");
    EXPECT_EQ(loaded->fiscalEnd, QDate(2027, 6, 30));
    EXPECT_TRUE(loaded->saveOnCommit);
    EXPECT_EQ(loaded->dbId, 1);
}

TEST_P(CompanyOptionsStoreTest, TheFirstRowIsUpdatedAndSignsShowTrimmed)
{
    testsupport::CompanyOptions::blank().sign(3, "  Approved  ").dbId(7).insert(connection());
    gl::CompanyOptionsStore store(connection());
    EXPECT_EQ(store.load()->signs[2], "Approved");
    store.save(options());
    EXPECT_EQ(value("SELECT CompanyID FROM GLSetup").toString(), "C02");
    EXPECT_EQ(value("SELECT Sign3 FROM GLSetup").toString(), "Approved");
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLSetup").toInt(), 1);
}

TEST_P(CompanyOptionsStoreTest, SavingKeepsTheGrantedRightsAndRenamesTheSegmentEntries)
{
    insertSetupObjects();
    gl::CompanyOptionsStore store(connection());
    store.save(options());
    EXPECT_EQ(value("SELECT COUNT(*) FROM Objects WHERE ModuleName = 'Accounts'").toInt(), 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM UserAuth WHERE UserID = 'clerk'").toInt(), 3);
    EXPECT_EQ(value("SELECT ObjName FROM Objects WHERE ObjSName = 'GLSeg1'").toString(), "Group Values");
    EXPECT_EQ(value("SELECT ObjName FROM Objects WHERE ObjSName = 'GLSeg2'").toString(), "Control Values");
    EXPECT_EQ(value("SELECT ObjName FROM Objects WHERE ObjSName = 'GLBooks'").toString(), "Books");
}

TEST_P(CompanyOptionsStoreTest, ClosingAccountsAreLiabilitiesWithoutSubLedger)
{
    // Family 1 holds the liabilities. Of the three accounts, 10-100-0001 falls out by its family 0
    // and 30-100-0002 by its sub ledger, which leaves one.
    run("INSERT INTO GLSEG1 (Seg1ID, SegmentName, Family) VALUES ('10', 'Assets', 0), ('30', 'Equity', 1)");
    insertAccount("10-100-0001");
    insertAccount("30-100-0001", false, false, "Retained earnings");
    insertAccount("30-100-0002", true);
    gl::CompanyOptionsStore store(connection());
    const auto accounts = store.closingAccounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].first, "30-100-0001");
    EXPECT_EQ(accounts[0].second, "Retained earnings");
}

TEST(DatabaseIdText, WholeNumbersRoundHalfToEven)
{
    const struct {
        const char* text;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"007", 7}, {" 12 ", 12}, {"2.5", 2}, {"3.5", 4}, {"-4", -4}, {"abc", std::nullopt},
        {"", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gl::parseDatabaseId(c.text), c.expected) << c.text;
}

KESTRIX_BOTH_BACKENDS(CompanyOptionsStoreTest);

}  // namespace

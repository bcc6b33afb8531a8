/*
 * Checks the lookup that turns a typed or scanned code into an item, whether the code is the
 * item's own, a linked one or a serial number. The fixture sets up three items whose codes overlap
 * on purpose, so that the order of precedence shows in the results. Further tests cover the tax
 * rates and accounts that come with the item, letter case beyond ASCII and the view of linked
 * codes. A separate SQLite suite checks that a finder can still be used after a failed find.
 */
#include "support/backend_fixture.h"
#include "support/builders/item.h"

#include "core/error.h"
#include "database/item_by_any_code.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

using database::ItemCodeKind;

class ItemByAnyCodeTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Class A is the only tax class at first, and only the first item has it, so the other two
        // show what an item without tax gives.
        run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer, RefundableAcc) VALUES ('A', 'Standard', 17, '02-001-0001')");
        addItem("01-01-01-0001", "Green Tea 500g", "A", "SN-77");
        addItem("01-01-01-0002", "Black Tea 500g", nullptr, "8964000123457");
        addItem("01-01-01-0003", "Tea Box", nullptr, "SN-77");
        link("01-01-01-0001", "0101010001");
        // This code is also the serial number of item 0002, which makes the two kinds of match
        // compete. SN-77 above is likewise the serial of both 0001 and 0003.
        link("01-01-01-0001", "8964000123457");
        link("01-01-01-0002", "0101010002");
        link("01-01-01-0003", "Box-Ten");
    }

    // What is called serial here goes into the builder's barcode, and the finder reports a match
    // on it as SerialNumber. The codes that it reports as LinkedCode are those added by link().
    void addItem(const QString& itemId, const QString& description, const db::Value& taxClass, const QString& serial)
    {
        testsupport::Item(itemId).description(description).stockUnit("Pack").taxClass(taxClass).barcode(serial).insert(
            connection());
    }
    void link(const QString& itemId, const QString& code)
    {
        run("INSERT INTO ICITEML (ItemID, item) VALUES (?, ?)", {itemId, code});
    }
};

TEST_P(ItemByAnyCodeTest, FindsTheItemByEachKindOfCodeInOrder)
{
    struct Case {
        const char* code;
        const char* itemId;
        ItemCodeKind kind;
    };
    // Two of the codes are typed in another case than they are stored, BOX-TEN for Box-Ten and
    // sn-77 for SN-77, so each must match without regard to case.
    const Case cases[] = {
        {"01-01-01-0002", "01-01-01-0002", ItemCodeKind::ItemCode},
        {"0101010002", "01-01-01-0002", ItemCodeKind::LinkedCode},
        {"BOX-TEN", "01-01-01-0003", ItemCodeKind::LinkedCode},
        // One item's barcode and another's serial number: the barcode wins.
        {"8964000123457", "01-01-01-0001", ItemCodeKind::LinkedCode},
        // A serial two items share: the lower item code.
        {"sn-77", "01-01-01-0001", ItemCodeKind::SerialNumber},
    };
    // One finder for code after code, as a document screen keeps it.
    database::ItemCodeFinder finder(connection());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const auto found = finder.find(c.code);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->itemId, c.itemId);
        EXPECT_EQ(found->kind, c.kind);
    }
    // Item 01-01-01-0003 exists but has no such link, so the finder must not work out an item by
    // taking the dashes from its code. A blank code finds nothing and raises no error.
    EXPECT_FALSE(database::findItemByAnyCode(connection(), "0101010003").has_value());
    EXPECT_FALSE(database::findItemByAnyCode(connection(), "  ").has_value());
}

TEST_P(ItemByAnyCodeTest, GivesWhatDocumentLinesTake)
{
    const auto taxed = database::findItemByAnyCode(connection(), "0101010001");
    ASSERT_TRUE(taxed.has_value());
    EXPECT_EQ(taxed->description, "Green Tea 500g");
    EXPECT_EQ(taxed->stockUnit, "Pack");
    EXPECT_EQ(taxed->taxRates[0], core::Decimal::parse("17"));
    EXPECT_EQ(taxed->refundableAccounts[0], "02-001-0001");
    // A tax without a class has no rate at all, which is kept apart from a rate of zero. The
    // account in the same position is an empty string, as checked for the untaxed item below.
    EXPECT_FALSE(taxed->taxRates[1].has_value());

    const auto untaxed = database::findItemByAnyCode(connection(), "01-01-01-0002");
    ASSERT_TRUE(untaxed.has_value());
    EXPECT_FALSE(untaxed->taxRates[0].has_value());
    EXPECT_EQ(untaxed->refundableAccounts[0], "");
}

// The finder folds codes to lower case to use its indexes: it must find
// exactly what the code columns' own comparison finds, letters beyond ASCII
// included (each back end folds those in its own way).
TEST_P(ItemByAnyCodeTest, FindsWhatTheCodeColumnsCompareEqual)
{
    link("01-01-01-0003", QString::fromUtf8("CAFÉ-1"));
    for (const char* code : {"CAFÉ-1", "cafÉ-1", "CAFé-1", "café-1"}) {
        const QString typed = QString::fromUtf8(code);
        SCOPED_TRACE(code);
        // The database's own comparison decides what is expected, since the back ends may differ
        // on whether É equals é. The finder has to agree with it for each spelling, whether that
        // means found or not found.
        const bool stored = value("SELECT COUNT(*) FROM ICITEML WHERE item = ?", {typed}).toInt() == 1;
        const auto found = database::findItemByAnyCode(connection(), typed);
        EXPECT_EQ(found.has_value(), stored);
        if (found) {
            EXPECT_EQ(found->itemId, "01-01-01-0003");
        }
    }
}

TEST_P(ItemByAnyCodeTest, GivesEachTaxTheRateOfItsClass)
{
    run("INSERT INTO TXSALE (ClassID, classdesc, TaxPer, RefundableAcc) VALUES ('B', 'Reduced', 5.5, '02-001-0002')");
    // One class for two taxes, a class written in the other case, a class
    // that is not set up and a tax without a class.
    run("UPDATE ICITEM SET Stax = 'b', Stax1 = 'A', Stax2 = 'B', Stax3 = 'Z', Stax4 = NULL"
        " WHERE ItemID = '01-01-01-0003'");
    const auto found = database::findItemByAnyCode(connection(), "01-01-01-0003");
    ASSERT_TRUE(found.has_value());
    const std::optional<core::Decimal> reduced = core::Decimal::parse("5.5");
    const std::optional<core::Decimal> standard = core::Decimal::parse("17");
    // Positions 0 to 4 stand for Stax and Stax1 to Stax4. The lower-case 'b' still gets class B's
    // 5.5, while the unknown class Z and the NULL both give no rate and an empty account.
    const std::array<std::optional<core::Decimal>, 5> rates = {reduced, standard, reduced, std::nullopt, std::nullopt};
    const std::array<QString, 5> accounts = {"02-001-0002", "02-001-0001", "02-001-0002", "", ""};
    EXPECT_EQ(found->taxRates, rates);
    EXPECT_EQ(found->refundableAccounts, accounts);
}

TEST_P(ItemByAnyCodeTest, TheLinkedCodeViewHoldsARowPerItemAndCode)
{
    const auto matches = [&](const QString& code) {
        // The single bound code is compared with three columns at once, so a row turns up
        // whichever of them holds it. Each result reads as item/kind, with 2 for a linked code and
        // 3 for a serial number.
        db::Query rows(connection(),
                       "SELECT ItemID, MatchKind FROM ICITEMLV WHERE ? IN (ItemID, bcode, bitemid)"
                       " ORDER BY MatchKind, ItemID");
        rows.exec({code});
        QStringList found;
        while (rows.next())
            found << QString("%1/%2").arg(rows.text("ItemID")).arg(rows.integer("MatchKind"));
        return found;
    };
    EXPECT_EQ(matches("8964000123457"), QStringList({"01-01-01-0001/2", "01-01-01-0002/3"}));
    EXPECT_EQ(matches("0101010002"), QStringList({"01-01-01-0002/2"}));
    EXPECT_EQ(matches("SN-77"), QStringList({"01-01-01-0001/3", "01-01-01-0003/3"}));
    // Item 0002 has its own code, one linked code and one serial number, which accounts for the
    // three rows.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICITEMLV WHERE ItemID = '01-01-01-0002' AND Bags IS NULL").toInt(), 3);
}

KESTRIX_BOTH_BACKENDS(ItemByAnyCodeTest);

// A suite of its own, so that it can be run on SQLite alone while the inherited fixture still
// supplies the items.
class ItemByAnyCodeSqliteTest : public ItemByAnyCodeTest {};

// SQLite keeps text that is no number in a NUMERIC column: the find fails
// naming the item, and its kept statement holds no read snapshot after.
TEST_P(ItemByAnyCodeSqliteTest, ARateThatIsNoNumberFailsTheFindAndHoldsNoSnapshot)
{
    run("UPDATE TXSALE SET TaxPer = 'abc' WHERE ClassID = 'A'");
    // Declared outside the try block because the same finder, with its kept statement, is used
    // again at the end.
    database::ItemCodeFinder finder(connection());
    try {
        finder.find("01-01-01-0001");
        ADD_FAILURE() << "the find did not fail";
    } catch (const core::Error& error) {
        EXPECT_TRUE(error.description().contains("01-01-01-0001")) << error.what();
    }
    // A read left open by the failed find would show here: depending on the journal mode, SQLite
    // would refuse this write or the first connection would go on seeing 'abc'. Reading 16 through
    // the first connection rules out both.
    db::Connection other(connectionString());
    other.open();
    db::execute(other, "UPDATE TXSALE SET TaxPer = 16 WHERE ClassID = 'A'");
    EXPECT_EQ(value("SELECT TaxPer FROM TXSALE WHERE ClassID = 'A'").toInt(), 16);
    // The finder that failed before now gives the corrected rate, so a failure does not spoil it
    // for later codes.
    EXPECT_EQ(finder.find("01-01-01-0001")->taxRates[0], core::Decimal(16));
}

KESTRIX_ONE_BACKEND(ItemByAnyCodeSqliteTest, SQLite);

}  // namespace

/*
 * Checks the two lookups made before a receipt is taken: whether its type may be used at a
 * location, and whether a customer exists under the control account. The type check reads the
 * type, then its collection settings, then the account behind them, and its result shows how far
 * it got. The tests keep a refusal, which has a message for the user, apart from a failed read,
 * which is handed back in `failure`. Failed reads are provoked by renaming a table for the length
 * of one call.
 */
#include "receipt_store_fixture.h"

#include "pos/receipts/receipt_type_check.h"
#include "support/builders/account.h"

#include <gtest/gtest.h>

namespace {

using Outcome = pos::ReceiptTypeCheck::Outcome;

// Types "CS" (cash, set up at location 1 under the sub-ledger control
// account), "HP" (hire, set up at locations 1 and 2) and "XX" (set up
// nowhere); a plain account "09-001-0001" behind type "PL" at location 1.
class ReceiptTypeCheckTest : public ReceiptStoreTest {
protected:
    void SetUp() override
    {
        ReceiptStoreTest::SetUp();
        // The base SetUp may have returned early, and that does not stop this override, so the
        // state is tested again before any insert.
        if (IsSkipped() || HasFatalFailure())
            return;
        // All four types get a description, so "XX" is known by name yet has no collection
        // settings. That separates a type not collected from a type not found.
        for (const auto& [id, name] : {std::pair{"CS", "Cash Sale"}, std::pair{"HP", "Hire Purchase"},
                                       std::pair{"XX", "Unused"}, std::pair{"PL", "Plain"}})
            run("INSERT INTO ICTRTYP (TypeID, Descp, Nature) VALUES (?, ?, 0)", {id, name});
        // The sub-ledger flag on the account decides whether a customer is asked for, so one
        // account of each kind is needed.
        testsupport::Account(kControl, "Debtors").subLedger(true).insert(connection());
        testsupport::Account("09-001-0001", "Sundry").subLedger(false).insert(connection());
        testsupport::CollectionType(1, "PL", "09-001-0001").insert(connection());
    }

    pos::ReceiptTypeCheck check(std::int64_t location, const char* type)
    {
        return pos::checkReceiptType(connection(), location, type);
    }
};

// The description is read before the settings, so a type refused at the location still shows its
// name. An unknown type puts its message in the description and leaves the refusal empty. The
// refusal names the location asked about, [1] or [2].
TEST_P(ReceiptTypeCheckTest, GivesTheTypeItsSettingsAndWhetherTheCustomerIsAskedFor)
{
    const struct {
        const char* what;
        std::int64_t location;
        const char* type;
        Outcome outcome;
        const char* description;
        const char* refusal;
        bool hire;
        bool subLedger;
    } cases[] = {
        {"a cash type under a sub-ledger account", 1, "CS", Outcome::Passed, "Cash Sale", "", false, true},
        {"a hire type", 2, "HP", Outcome::Passed, "Hire Purchase", "", true, true},
        {"a type under a plain account", 1, "PL", Outcome::Passed, "Plain", "", false, false},
        {"a type unknown", 1, "ZZ", Outcome::TypeNotFound, "Type not found.", "", false, false},
        {"a type not set up at the location", 1, "XX", Outcome::NotCollected, "Unused",
         "Transaction type must exist in collection types setup for [1] location.", false, false},
        {"a type set up at another location", 2, "CS", Outcome::NotCollected, "Cash Sale",
         "Transaction type must exist in collection types setup for [2] location.", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const pos::ReceiptTypeCheck result = check(c.location, c.type);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.description, c.description);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(result.settings.has_value(), c.outcome == Outcome::Passed);
        // Without settings the left side is false, so the refused cases expect `hire` to be false
        // without reading an absent value.
        EXPECT_EQ(result.settings && result.settings->hireSale, c.hire);
        EXPECT_EQ(result.subLedger, c.subLedger);
        // A refusal is an ordinary answer, so no failure comes with it.
        EXPECT_FALSE(result.failure.has_value());
    }
}

// The cases follow the order of the reads. Losing ICTRTYP leaves nothing, losing PSCOLL leaves the
// description, and losing GLAMF leaves description and settings, with the check still passed.
TEST_P(ReceiptTypeCheckTest, AFailedReadIsGivenBackAndStopsTheCheckWhereItFails)
{
    const struct {
        const char* table;
        Outcome outcome;
        const char* description;
        bool settings;
    } cases[] = {
        {"ICTRTYP", Outcome::TypeUnread, "", false},
        {"PSCOLL", Outcome::SettingsUnread, "Cash Sale", false},
        // The account's read only leaves the customer box closed.
        {"GLAMF", Outcome::Passed, "Cash Sale", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        run(QString("ALTER TABLE %1 RENAME TO Away").arg(c.table));
        const pos::ReceiptTypeCheck result = check(1, "CS");
        // The table gets its name back before the expectations, so the next case starts from a
        // whole schema and "Away" is free again.
        run(QString("ALTER TABLE Away RENAME TO %1").arg(c.table));
        EXPECT_TRUE(result.failure.has_value());
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.description, c.description);
        EXPECT_EQ(result.settings.has_value(), c.settings);
        EXPECT_FALSE(result.subLedger);
    }
}

TEST_P(ReceiptTypeCheckTest, NamesTheCustomerUnderTheControlAccountOrRefuses)
{
    const pos::ReceiptCustomerCheck found = pos::checkReceiptCustomer(connection(), kControl, 3);
    // An assertion and not an expectation, because the lines below dereference the name.
    ASSERT_TRUE(found.name.has_value());
    EXPECT_TRUE(found.name->endsWith("-Bilal")) << found.name->toStdString();
    EXPECT_TRUE(found.refusal.isEmpty());

    // Customer 9 does not exist: the read works and finds nothing, which gives a refusal and no
    // failure.
    const pos::ReceiptCustomerCheck missing = pos::checkReceiptCustomer(connection(), kControl, 9);
    EXPECT_FALSE(missing.name.has_value());
    EXPECT_EQ(missing.refusal, "Customer code not found.");
    EXPECT_FALSE(missing.failure.has_value());

    // With the table away the answer is unknown, so there is a failure but no refusal; telling the
    // user that the code was not found would be wrong.
    run("ALTER TABLE GLAMFSL RENAME TO Away");
    const pos::ReceiptCustomerCheck unread = pos::checkReceiptCustomer(connection(), kControl, 3);
    run("ALTER TABLE Away RENAME TO GLAMFSL");
    EXPECT_TRUE(unread.failure.has_value());
    EXPECT_FALSE(unread.name.has_value());
    EXPECT_TRUE(unread.refusal.isEmpty());
}

// Instantiation goes by suite, so this derived fixture needs its own; the base fixture's does not
// cover it.
KESTRIX_BOTH_BACKENDS(ReceiptTypeCheckTest);

}  // namespace

/*
 * Tests one customer side of an adjustment, which checks a transaction type and then a customer at
 * a location. It remembers what it finds: the collection account from the type, and the plan
 * shares and balance from the customer, which then serve to split an amount. A check answers with
 * whether it passed, a name to show and, for some refusals, a notice. The database has HP with its
 * customers, to which the fixture adds types that fail in different ways.
 */
#include "adjustment_fixture.h"

#include "pos/adjustments/customer_side.h"
#include "support/builders/collection_type.h"

#include <gtest/gtest.h>

namespace {

// Besides "HP": "EM" set up at location 1 with the empty account mask, "NS"
// under an account without sub ledgers, "XX" set up nowhere.
class CustomerSideTest : public AdjustmentTest {
protected:
    void SetUp() override
    {
        AdjustmentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto& [id, name] : {std::pair{"EM", "Empty"}, std::pair{"NS", "No Subs"}, std::pair{"XX", "Unused"}})
            run("INSERT INTO ICTRTYP (TypeID, Descp, Nature) VALUES (?, ?, 0)", {id, name});
        // The mask has blanks where an account code has its digits. It is not an empty text, yet
        // it has to count as no account.
        testsupport::CollectionType(1, "EM", "__-___-____").insert(connection());
        testsupport::CollectionType(1, "NS", "09-001-0001").insert(connection());
    }
};

TEST_P(CustomerSideTest, ATypeIsACollectionTypeOfTheSidesLocationWithSubLedgers)
{
    const struct {
        const char* what;
        int location;
        const char* type;
        bool passed;
        const char* name;
        // Null where no notice is expected. An unknown type is such a case: it is refused, and the
        // words for it come in place of the name. The other refusals give the type's real name and
        // a notice besides.
        const char* notice;
        bool error;
    } cases[] = {
        {"a hire type", 1, "HP", true, "Hire Purchase", nullptr, false},
        {"a type unknown", 1, "ZZ", false, "Transaction Type not found.", nullptr, false},
        {"a type set up elsewhere, side 2's own location", 3, "HP", false, "Hire Purchase",
         "Transaction type must exist in collection types setup for [3] location.", false},
        {"a type set up nowhere", 2, "XX", false, "Unused",
         "Transaction type must exist in collection types setup for [2] location.", false},
        {"the empty account mask", 1, "EM", false, "Empty", "Account code is not configured in collection types.",
         true},
        {"an account without sub ledgers", 1, "NS", false, "No Subs", "The configured account has no sub ledgers.",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new side for each case, so nothing remembered from the one before can influence the
        // check.
        pos::CustomerSide side;
        const pos::SideCheck check = side.checkType(connection(), c.location, c.type);
        EXPECT_EQ(check.passed, c.passed);
        EXPECT_EQ(check.name, QString(c.name));
        // Fatal when it fails, since the notice text is compared with a pointer that may be null.
        ASSERT_EQ(check.notice.has_value(), c.notice != nullptr);
        if (check.notice) {
            EXPECT_EQ(check.notice->text, c.notice);
            EXPECT_EQ(check.notice->error, c.error);
        }
    }
}

TEST_P(CustomerSideTest, ACustomerGivesHisNameSharesAndBalance)
{
    pos::CustomerSide side;
    ASSERT_TRUE(side.checkType(connection(), 1, "HP").passed);
    EXPECT_EQ(side.collectionAccount(), kControl);
    const pos::SideCheck found = side.checkCustomer(connection(), 1, "HP", 3);
    EXPECT_TRUE(found.passed);
    EXPECT_EQ(found.name, QString("1207-North Traders"));
    // Balance and shares are both filled by the customer check above: 550 splits at 9/11 into 450
    // and 100.
    EXPECT_EQ(side.balance(), money("11000"));
    EXPECT_EQ(side.split(money("550")).principal, money("450"));
    EXPECT_EQ(side.split(money("550")).rent, money("100"));

    const pos::SideCheck missing = side.checkCustomer(connection(), 1, "HP", 9);
    EXPECT_FALSE(missing.passed);
    ASSERT_TRUE(missing.notice.has_value());
    EXPECT_EQ(missing.notice->text, "Customer code not found.");
    EXPECT_EQ(side.split(money("550")).principal, money("450")) << "a missing customer keeps the shares";

    // Customer 4 has a plan at location 2 only: here he has none.
    EXPECT_TRUE(side.checkCustomer(connection(), 1, "HP", 4).passed);
    // Unlike a missing customer, one who is found without a plan replaces the shares, so those of
    // customer 3 are not applied to him, and his balance is 0.
    EXPECT_EQ(side.split(money("550")).principal, money("550")) << "without a plan all of it is principal";
    EXPECT_EQ(side.split(money("550")).rent, 0);
    EXPECT_EQ(side.balance(), 0);

    // With the location, type or customer left out there is nothing to look up. The check does not
    // pass but gives neither name nor notice, which tells it apart from a customer who was not
    // found.
    for (const auto& [location, type, customer] :
         {std::tuple{0, "HP", 3}, std::tuple{1, "", 3}, std::tuple{1, "HP", 0}}) {
        const pos::SideCheck skipped = side.checkCustomer(connection(), location, type, customer);
        EXPECT_FALSE(skipped.passed);
        EXPECT_FALSE(skipped.name.has_value());
        EXPECT_FALSE(skipped.notice.has_value());
    }
}

TEST_P(CustomerSideTest, LocationsAreFoundByNumber)
{
    EXPECT_EQ(pos::locationName(connection(), 2), QString("Branch"));
    EXPECT_FALSE(pos::locationName(connection(), 9).has_value());
}

KESTRIX_BOTH_BACKENDS(CustomerSideTest);

}  // namespace

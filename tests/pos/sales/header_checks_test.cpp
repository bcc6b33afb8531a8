/*
 * Runs the checks on a sale's location, customer and price list against rows of a company
 * database. The fixture stores locations, rights and sub accounts first; each test then sends a
 * small table of inputs through one check function and compares the result field by field, message
 * text included. The location check works through an inventory object that shares the fixture's
 * connection, so it sees the same rows.
 */
#include "support/backend_fixture.h"
#include "support/builders/account.h"
#include "support/builders/location.h"
#include "support/builders/sub_account.h"

#include "common/inventory.h"
#include "pos/pricing/header_checks.h"
#include "pos/pricing/transaction_type_check.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

class HeaderChecksTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // GoogleTest's skip and fatal failure macros return from the function they stand in, so
        // the base set-up can end early and control still arrives here. Going on would run the
        // inserts on a database that may not be ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::Location(1, "Main Store").singleUserReceipts(true).insert(connection());
        testsupport::Location(2, "Branch").singleUserReceipts(false).insert(connection());
        testsupport::grantLocation(connection(), "CLERK", 1);
        // CLERK does hold a right at location 2, but not the one a sale asks for. A check that
        // looked for just any right of the user would wrongly pass it.
        testsupport::grantLocation(connection(), "CLERK", 2, testsupport::LocationRight::TransferFrom);
        testsupport::Account("01-001-0001", "Debtors").subLedger(true).insert(connection());
        // The blanks around the number are deliberate: the customer check is expected to hand back
        // "12-345" without them.
        testsupport::SubAccount("01-001-0001", 7, "Ali Traders").regNo(" 12-345 ").insert(connection());
        testsupport::addSubAccount(connection(), "01-001-0001", 8, "Walk In");
        inventory.setConnection(&connection());
    }

    common::Inventory inventory;
};

TEST_P(HeaderChecksTest, ALocationNeedsItsRowAndTheUseRight)
{
    struct Case {
        int locId;
        bool passed;
        const char* name;
        bool singleUserReceipt;
        const char* refusal;
    };
    // Location 2 is refused with a message yet still reports its name, while location 3 has no row
    // and fails with name and message both empty. A caller therefore can't take an empty refusal
    // for a pass.
    for (const Case& c : {Case{1, true, "Main Store", true, ""},
                          Case{2, false, "Branch", false, "You are not authorized to sale from this location."},
                          Case{3, false, "", false, ""}}) {
        const LocationCheck check = checkLocation(connection(), inventory, "CLERK", c.locId);
        EXPECT_EQ(check.passed, c.passed) << c.locId;
        EXPECT_EQ(check.name, c.name) << c.locId;
        EXPECT_EQ(check.singleUserReceipt, c.singleUserReceipt) << c.locId;
        EXPECT_EQ(check.refusal, c.refusal) << c.locId;
    }
}

TEST_P(HeaderChecksTest, ACustomerIsASubAccountOfTheControlAccount)
{
    SaleKind kind;
    kind.controlAccount = "01-001-0001";
    struct Case {
        const char* type;
        int customer;
        int locId;
        bool passed;
        const char* name;
        const char* registration;
        const char* message;
    };
    // Customer 8 has no registration number and still passes. An unknown customer gets a message,
    // but an empty sale type or location 0 fails silently, even for customer 7, who exists.
    for (const Case& c : {Case{"RT", 7, 1, true, "Ali Traders", "12-345", ""},
                          Case{"RT", 8, 1, true, "Walk In", "", ""},
                          Case{"RT", 9, 1, false, "", "", "Customer code not found."},
                          Case{"", 7, 1, false, "", "", ""}, Case{"RT", 7, 0, false, "", "", ""}}) {
        const CustomerCheck check = checkCustomer(connection(), kind, c.type, c.customer, c.locId);
        EXPECT_EQ(check.passed, c.passed) << c.customer;
        EXPECT_EQ(check.name, c.name) << c.customer;
        EXPECT_EQ(check.registrationNo, c.registration) << c.customer;
        EXPECT_EQ(check.message, c.message) << c.customer;
    }
    // Customer 7 is stored under 01-001-0001; with no control account to look under, the same
    // number is not found.
    kind.controlAccount.clear();
    EXPECT_EQ(checkCustomer(connection(), kind, "RT", 7, 1).message, "Customer code not found.");
}

TEST_P(HeaderChecksTest, APriceListIsTakenInCapitalsWithoutBlanks)
{
    run("INSERT INTO ICPRC (PriceList, PriceListName) VALUES ('RETAIL', 'Retail Prices')");
    struct Case {
        const char* typed;
        bool passed;
        const char* code;
        const char* name;
        const char* message;
    };
    // Blanks alone pass as no price list, with an empty code. The refused "trade" still comes back
    // as TRADE, so the tidied code is filled in whether or not the list exists.
    for (const Case& c : {Case{"  retail ", true, "RETAIL", "Retail Prices", ""}, Case{"   ", true, "", "", ""},
                          Case{"trade", false, "TRADE", "", "Price list not found."}}) {
        const PriceListCheck check = checkPriceList(connection(), c.typed);
        EXPECT_EQ(check.passed, c.passed) << c.typed;
        EXPECT_EQ(check.code, c.code) << c.typed;
        EXPECT_EQ(check.name, c.name) << c.typed;
        EXPECT_EQ(check.message, c.message) << c.typed;
    }
}

KESTRIX_BOTH_BACKENDS(HeaderChecksTest);

}  // namespace

/*
 * Checks loading, saving and completing a customer claim directly on a connection, without a
 * window or a login. One claim goes through its whole life in a single test: refused saves,
 * accepted saves, completion, then a save that comes too late. The steps share one claim object
 * that is edited as they go, so their order matters. A refused save throws an error carrying the
 * text for the user, and the row is read afterwards to show that nothing was written.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "shell/forms/claims/claim_store.h"

#include <gtest/gtest.h>

namespace {

using shell::forms::ClaimStore;

class ClaimStoreTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO ICLOC (LocID, LocName) VALUES (2, 'Branch')");
        // Title and HoStatus are left out and so start as NULL, which the first refusal and the
        // later status checks rely on.
        run("INSERT INTO Complaints (DocID, docdate, Customer, BranchID, Type, Complete) VALUES (5, ?, 'Ayesha', 2, 1, 0)",
            {QDate(2026, 3, 1)});
    }
};

TEST_P(ClaimStoreTest, SavesOpenClaimsAndRefusesStaleOrUntitledOnes)
{
    auto claim = ClaimStore::load(connection(), 5);
    ASSERT_TRUE(claim);
    EXPECT_FALSE(claim->title);
    EXPECT_EQ(claim->customer, "Ayesha");
    try {
        ClaimStore::save(connection(), *claim);
        // Reached only when the save does not throw. It records a failure without throwing, so the
        // handler below is not entered.
        ADD_FAILURE() << "saved without a title";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "Choose the customer's title before saving.");
    }
    // Codes outside the lists are refused as a missing title is.
    struct Refused {
        int title;
        int type;
        int action;
        const char* message;
    };
    // Each row breaks one rule and keeps the codes checked before it valid. Title 0 is a real
    // title, so only an unset one counts as missing, while type 0 is refused.
    for (const Refused& r : std::vector<Refused>{{3, 1, 1, "Choose the customer's title before saving."},
                                                 {0, 0, 1, "Choose the type of the claim before saving."},
                                                 {0, 1, 4, "Choose the action before saving."}}) {
        // Works on a copy, so the bad codes do not stay in the claim saved later.
        auto refused = *claim;
        refused.title = r.title;
        refused.type = r.type;
        refused.action = r.action;
        try {
            ClaimStore::save(connection(), refused);
            ADD_FAILURE() << r.message;
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), r.message);
        }
    }
    EXPECT_TRUE(value("SELECT HoStatus FROM Complaints WHERE DocID = 5").isNull());
    claim->title = 1;
    claim->type = 3;
    claim->action = 3;
    // Texts are cut to their columns, on either back end.
    claim->customerRemarks = QString(300, 'r');
    ClaimStore::save(connection(), *claim);
    EXPECT_EQ(value("SELECT CustRemarks FROM Complaints WHERE DocID = 5").toString(), QString(255, 'r'));
    claim->headOfficeRemarks = "Send a technician";
    // Both are valid dates to QDate, so the refusal comes from a narrower range of years that the
    // store keeps.
    for (const QDate& outside : {QDate(1, 3, 20), QDate(9999, 3, 20)}) {
        claim->approximateDate = outside;
        try {
            ClaimStore::save(connection(), *claim);
            ADD_FAILURE() << "saved a claim due in the year " << outside.year();
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), "Approximate date is not a valid date.");
        }
    }
    // The remark was set before the refused saves, so an empty column shows that they wrote no
    // part of the claim.
    EXPECT_EQ(value("SELECT hoRemarks FROM Complaints WHERE DocID = 5").toString(), "");
    claim->approximateDate = QDate(2026, 3, 20);
    ClaimStore::save(connection(), *claim);
    const auto stored = ClaimStore::load(connection(), 5);
    EXPECT_EQ(stored->title, 1);
    EXPECT_EQ(stored->type, 3);
    EXPECT_EQ(stored->action, 3);
    // The test never sets this status: it was NULL before the saves and is 1 after them.
    EXPECT_EQ(value("SELECT HoStatus FROM Complaints WHERE DocID = 5").toInt(), 1);

    // Another window completes it; this one's save then writes nothing.
    EXPECT_TRUE(ClaimStore::complete(connection(), 5));
    // The result tells whether a row was changed, so completing a second time gives false.
    EXPECT_FALSE(ClaimStore::complete(connection(), 5));
    claim->headOfficeRemarks = "stale";
    try {
        // The object was loaded before the completion and knows nothing of it, so the refusal must
        // rest on the stored row.
        ClaimStore::save(connection(), *claim);
        ADD_FAILURE() << "saved a completed claim";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "The claim 5 has been completed meanwhile: nothing was saved.");
    }
    EXPECT_EQ(value("SELECT hoRemarks FROM Complaints WHERE DocID = 5").toString(), "Send a technician");
    EXPECT_TRUE(value("SELECT Complete FROM Complaints WHERE DocID = 5").toBool());
    claim->docId = 9;
    // For a claim that does not exist, saving throws while completing just returns false.
    EXPECT_THROW(ClaimStore::save(connection(), *claim), core::Error);
    EXPECT_FALSE(ClaimStore::complete(connection(), 9));
}

KESTRIX_BOTH_BACKENDS(ClaimStoreTest);

}  // namespace

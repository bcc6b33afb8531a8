/*
 * Checks the promise store without its window: the lookups from location and type to customer, the
 * entry checks, numbering, and saving and deleting in PSCUSP. The cases with bad promises start
 * from one valid promise and change a single field, so a refusal can be put down to that change.
 * The shared setup gives location 2 one usable type, HP, beside three that break the chain at
 * different points; it must run before a save, because save looks up the locations, type and
 * customer.
 */
#include "support/backend_fixture.h"

#include "core/error.h"
#include "platform/db/query.h"
#include "shell/forms/promises/promise_store.h"

#include "shell/forms/promise_setup.h"
#include "support/refusal_case.h"

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using shell::forms::Promise;
using shell::forms::PromiseStore;

class PromiseStoreTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        promise_test::addPromiseSetup(connection());
    }

    Promise promise() const
    {
        // Number 0 is replaced when the promise is saved as new. The promise date is one day after
        // the document date, the smallest gap that passes the checks.
        return {1, 0, QDate(2026, 5, 1), 2, "HP", 11, Decimal(1500), QDate(2026, 5, 2), "after harvest"};
    }
};

TEST_P(PromiseStoreTest, TheChainFromLocationToCustomer)
{
    struct Case {
        QString type;
        QString name;
        QString refusal;
    };
    // An unknown type returns its refusal as the name too; the other refused types still return
    // their real name.
    const std::vector<Case> cases{
        {"HP", "Hire purchase", ""},
        {"ZZ", "Transaction Type not found.", "Transaction Type not found."},
        {"CS", "Cash", "Transaction type must exist in collection types setup for [2] location."},
        {"NA", "No account", "Account code is not configured in collection types."},
        {"EM", "Empty account", "The configured account has no sub ledgers."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        const auto check = PromiseStore::checkType(connection(), 2, c.type);
        EXPECT_EQ(check.typeName, c.name);
        EXPECT_EQ(check.refusal, c.refusal);
    }
    // The name is built from OldSL, stored as " K-11 " and trimmed, a hyphen and the sub-ledger
    // name.
    EXPECT_EQ(PromiseStore::customerName(connection(), "03-001-0001", 11), "K-11-Nadia Karim");
    EXPECT_EQ(PromiseStore::customerName(connection(), "", 11), std::nullopt);
    EXPECT_EQ(PromiseStore::locationName(connection(), 2), "Branch");
    EXPECT_EQ(PromiseStore::locationName(connection(), 9), std::nullopt);
}

TEST_P(PromiseStoreTest, EntryChecks)
{
    auto with = [this](auto change) {
        Promise p = promise();
        p.docId = 1;
        change(p);
        return PromiseStore::entryRefusal(p);
    };
    EXPECT_EQ(with([](Promise&) {}), "");
    EXPECT_EQ(with([](Promise& p) { p.dueBalance = Decimal(0); }), "Incomplete entry.");
    // A negative balance is a valid entry, while 0 counts as not filled in.
    EXPECT_EQ(with([](Promise& p) { p.dueBalance = Decimal(-5); }), "");
    EXPECT_EQ(with([](Promise& p) { p.description.clear(); }), "Incomplete entry.");
    EXPECT_EQ(with([](Promise& p) { p.promiseDate = p.docDate; }), "Invalid promise date.");
}

TEST_P(PromiseStoreTest, NumbersPerLocationEditsInPlaceAndDeletes)
{
    for (int docId : {1, 2, 7})
        run("INSERT INTO PSCUSP (LocID, DocID, Descp) VALUES (1, ?, 'x')", {docId});
    // The next number is the highest at the location plus one: 7 + 1 = 8, and the gap from 3 to 6
    // is not filled. A location without promises starts at 1, and location 0 gets 0.
    EXPECT_EQ(PromiseStore::nextDocId(connection(), 1), 8);
    EXPECT_EQ(PromiseStore::nextDocId(connection(), 2), 1);
    EXPECT_EQ(PromiseStore::nextDocId(connection(), 0), 0);
    EXPECT_EQ(PromiseStore::save(connection(), promise(), true), 8);
    auto stored = PromiseStore::load(connection(), 1, 8);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dueBalance.toString(), "1500.0000");
    stored->description = "next week";
    EXPECT_EQ(PromiseStore::save(connection(), *stored, false), 8);
    EXPECT_EQ(PromiseStore::load(connection(), 1, 8)->description, "next week");
    EXPECT_FALSE(value("SELECT SysDate FROM PSCUSP WHERE LocID = 1 AND DocID = 8").toString().isEmpty());
    // Number 5 lies in the gap, so the update finds no row; it must raise an error instead of
    // returning as if saved.
    stored->docId = 5;
    try {
        PromiseStore::save(connection(), *stored, false);
        ADD_FAILURE() << "saved a promise that is not there";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "Error found while saving promise.");
    }
    Promise stranger = promise();
    stranger.customerId = 12;
    EXPECT_THROW(PromiseStore::save(connection(), stranger, true), core::Error);
    PromiseStore::remove(connection(), 1, 8);
    // The three rows inserted first remain: the two refused saves added nothing and remove took
    // number 8.
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSCUSP").toInt(), 3);
}

// The store called as the screen and tools call it: each bad input refused
// by name, nothing written.
TEST_P(PromiseStoreTest, EachBadPromiseIsRefusedByNameAndNothingIsWritten)
{
    const testsupport::RefusalCase<Promise> cases[] = {
        {"no customer", [](auto& p) { p.customerId = 0; }, "Incomplete entry."},
        {"no date", [](auto& p) { p.docDate = QDate(); }, "Invalid promise date."},
        {"the year 1", [](auto& p) { p.docDate = QDate(1, 5, 1); }, "Document date is not a valid date."},
        {"a promise in the year 9999", [](auto& p) { p.promiseDate = QDate(9999, 5, 2); },
         "Promise date is not a valid date."},
        {"a balance of 10^11", [](auto& p) { p.dueBalance = *Decimal::parse("100000000000"); }, "Due balance is out of range."},
        {"location 77", [](auto& p) { p.locId = 77; }, "Location ID Not found."},
        {"a customer's location 77", [](auto& p) { p.customerLocId = 77; }, "Location ID Not found."},
        {"an unknown type", [](auto& p) { p.typeId = "ZZ"; }, "Transaction Type not found."},
        {"an unknown customer", [](auto& p) { p.customerId = 12; }, "Customer code not found."},
    };
    for (const auto& c : cases) {
        Promise spoilt = promise();
        c.change(spoilt);
        // It stays empty when save does not throw, and then the comparison below fails for that
        // case.
        std::string refusal;
        try {
            PromiseStore::save(connection(), spoilt, true);
        } catch (const core::Error& error) {
            refusal = error.description().toStdString();
        }
        EXPECT_EQ(refusal, c.message) << c.what;
        // Counted inside the loop so that a row left behind is reported under the case that wrote
        // it.
        EXPECT_EQ(value("SELECT COUNT(*) FROM PSCUSP").toInt(), 0) << c.what;
    }
}

KESTRIX_BOTH_BACKENDS(PromiseStoreTest);

}  // namespace

/*
 * Checks how a transaction type typed for a location turns into the kind of sale. The set-up pairs
 * types with control accounts that do or do not keep a sub-ledger, and each check writes into the
 * one SaleKind the test holds. What an earlier check left there therefore stays visible, and the
 * failing cases rely on that.
 */
#include "support/backend_fixture.h"
#include "support/builders/account.h"
#include "support/builders/collection_type.h"

#include "pos/pricing/transaction_type_check.h"

#include <gtest/gtest.h>

namespace {

using namespace pos;

class TransactionTypeCheckTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO ICTRTYP (TypeID, Descp, Nature) VALUES ('RT', 'Retail', 0), ('WS', 'Whole Sale', 1),"
            " ('HP', 'Hire Purchase', 0), ('NO', 'Not Set Up', 1), ('BL', 'Blank Account', 0)");
        testsupport::Account("01-001-0001", "Debtors").subLedger(true).insert(connection());
        testsupport::Account("01-001-0002", "Cash Sales").subLedger(false).insert(connection());
        // NO is left out on purpose: it exists as a transaction type but has no collection type
        // anywhere. HP is set up at two locations, with a control account at 5 only.
        const struct {
            int locId;
            const char* typeId;
            const char* control;
            bool hire;
        } types[] = {{5, "RT", "01-001-0002", false}, {5, "WS", "01-001-0001", false}, {5, "HP", "01-001-0001", true},
                     {5, "BL", "__-___-____", true},  {6, "HP", "", true}};
        for (const auto& type : types)
            testsupport::CollectionType(type.locId, type.typeId, type.control).hireSale(type.hire).insert(connection());
    }
    TypeCheckResult check(int locId, const QString& typeId)
    {
        return checkTransactionType(connection(), locId, typeId, kind);
    }

    SaleKind kind;
};

TEST_P(TransactionTypeCheckTest, TheKindFollowsTheCollectionTypeAndItsAccount)
{
    struct Case {
        int locId;
        const char* type;
        const char* description;
        int nature;
        bool hire;
        bool tab;
        bool customer;
    };
    // The customer box needs a control account with a sub-ledger, and the instalment tab needs
    // that and the hire flag. BL is a hire type with a blank account mask, so both stay off. They
    // were on after the HP case before it, so a passing check must also switch flags off.
    for (const Case& c : {Case{5, "WS", "Whole Sale", 1, false, false, true},
                          Case{5, "RT", "Retail", 0, false, false, false},
                          Case{5, "HP", "Hire Purchase", 0, true, true, true},
                          Case{5, "BL", "Blank Account", 0, true, false, false},
                          Case{6, "HP", "Hire Purchase", 0, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.locId) + c.type);
        const TypeCheckResult result = check(c.locId, c.type);
        EXPECT_TRUE(result.passed);
        EXPECT_TRUE(result.message.isEmpty());
        EXPECT_EQ(result.description, c.description);
        EXPECT_EQ(kind.nature, c.nature);
        EXPECT_EQ(kind.hireSale, c.hire);
        EXPECT_EQ(kind.installmentTabOpen, c.tab);
        EXPECT_EQ(kind.customerEnabled, c.customer);
    }
}

TEST_P(TransactionTypeCheckTest, AnUnknownTypeChangesNothing)
{
    // Fills the kind with a hire sale first, so that an unwanted change by the failing check would
    // show.
    check(5, "HP");
    const TypeCheckResult result = check(5, "ZZ");
    EXPECT_FALSE(result.passed);
    EXPECT_TRUE(result.message.isEmpty());
    EXPECT_TRUE(result.description.isEmpty());
    EXPECT_EQ(kind.controlAccount, "01-001-0001");
    EXPECT_TRUE(kind.hireSale);
}

TEST_P(TransactionTypeCheckTest, NoCollectionTypeEmptiesTheControlAccountOnly)
{
    check(5, "HP");
    for (const int locId : {5, 0}) {
        const TypeCheckResult result = check(locId, "NO");
        EXPECT_FALSE(result.passed);
        EXPECT_EQ(result.message,
                  QString("Transaction type must exist in collection types setup for [%1] location.").arg(locId));
        EXPECT_EQ(result.description, "Not Set Up");
        // The nature already follows the new type, from HP's 0 to 1, while the hire and customer
        // flags are still those of HP.
        EXPECT_EQ(kind.nature, 1);
        EXPECT_TRUE(kind.controlAccount.isEmpty());
        EXPECT_TRUE(kind.hireSale);
        EXPECT_TRUE(kind.customerEnabled);
    }
}

KESTRIX_BOTH_BACKENDS(TransactionTypeCheckTest);

}  // namespace

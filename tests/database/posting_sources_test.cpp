/*
 * Checks the sources that posting draws its accounts and amounts from: the sales tax summed per
 * account, the collection setup of a location and type, and the two receipt views. Each test
 * writes its own rows into a company database, then reads them back through the function or view
 * under test. Near-miss rows, such as the same document number at another location, show which
 * keys the lookup has to match. The suite is parameterised, so the macro at the end is what makes
 * the cases run on the back ends.
 */
#include "support/backend_fixture.h"

#include "core/decimal.h"
#include "database/pos_accounts_setup.h"
#include "database/sales_detail_tax.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace {

class PostingSourcesTest : public testsupport::CompanyDatabaseTest {
protected:
    static core::Decimal money(const char* text) { return *core::Decimal::parse(text); }

    // A sale line with the five tax accounts and amounts given (empty
    // account: slot unused).
    void saleLine(int locId, int docNo, const std::array<const char*, 5>& accounts,
                  const std::array<const char*, 5>& amounts)
    {
        // The values follow the column list, so the document number goes before the location, the
        // reverse of the parameters.
        std::vector<db::Value> values{docNo, locId};
        for (const char* account : accounts)
            values.emplace_back(account);
        // Amounts go in after all five accounts, because the statement lists taxacc1 to taxacc5
        // before taxamt1 to taxamt5. With the two keys that makes twelve values for twelve
        // placeholders.
        for (const char* amount : amounts)
            values.emplace_back(money(amount));
        run("INSERT INTO PSSALED (DocNo, LocID, ItemID, taxacc1, taxacc2, taxacc3, taxacc4, taxacc5,"
            " taxamt1, taxamt2, taxamt3, taxamt4, taxamt5) VALUES (?, ?, 'A1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            values);
    }
};

TEST_P(PostingSourcesTest, SalesTaxIsSummedPerPayableAccountSignedAsTheSale)
{
    // The first two accounts swap slots between the two lines, so the sums must go by account and
    // not by slot: 10.05 + 5.00 = 15.05 and 1.10 + 0.20 = 1.30. The 9s sit beside an empty and a
    // blank account and must not show up anywhere.
    saleLine(1, 7, {"04-001-0001", "04-001-0002", "", "  ", ""}, {"10.05", "1.10", "9", "9", "0"});
    saleLine(1, 7, {"04-001-0002", "04-001-0001", "04-001-0003", "", ""}, {"0.20", "5.00", "0", "0", "0"});
    saleLine(2, 7, {"04-001-0001", "", "", "", ""}, {"99", "0", "0", "0", "0"});  // another location
    saleLine(1, 8, {"04-001-0001", "", "", "", ""}, {"-10.05", "0", "0", "0", "0"});  // a return

    const auto taxes = database::sp_GetSalesDetailTax(connection(), 1, 7);
    // Three rows and not two: an account that is named with a zero amount still gets its row,
    // while slots without an account get none. The assertion also guards the indexing below.
    ASSERT_EQ(taxes.size(), 3u);
    EXPECT_EQ(taxes[0].payableAcc, "04-001-0001");
    EXPECT_EQ(taxes[0].taxAmt, money("15.05"));
    EXPECT_EQ(taxes[1].payableAcc, "04-001-0002");
    EXPECT_EQ(taxes[1].taxAmt, money("1.30"));
    EXPECT_EQ(taxes[2].payableAcc, "04-001-0003");
    EXPECT_EQ(taxes[2].taxAmt, money("0"));

    // The negative amount comes back with its sign, which is how a return reverses the tax of the
    // sale.
    const auto returned = database::sp_GetSalesDetailTax(connection(), 1, 8);
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0].taxAmt, money("-10.05"));
    EXPECT_TRUE(database::sp_GetSalesDetailTax(connection(), 1, 9).empty());
}

TEST_P(PostingSourcesTest, SalesTaxGoesToThePayableAccountOfTheItemsClass)
{
    // Only class A has a usable payable account. An account mask left unfilled (B) and NULL (C)
    // both have to count as none.
    run("INSERT INTO TXSALE (ClassID, TaxPer, RefundableAcc, PayableAcc) VALUES ('A', 17, '01-004-0001', '02-003-0001')");
    run("INSERT INTO TXSALE (ClassID, TaxPer, RefundableAcc, PayableAcc) VALUES ('B', 5, '01-004-0002', '__-___-____')");
    run("INSERT INTO TXSALE (ClassID, TaxPer, RefundableAcc, PayableAcc) VALUES ('C', 1, '01-004-0003', NULL)");
    // The item's three class columns match the first three tax slots of a line. The item must be
    // A1, since saleLine writes that item on its lines.
    run("INSERT INTO ICITEM (ItemID, Descp, Stax, Stax1, Stax2) VALUES ('A1', 'Taxed', 'A', 'B', 'C')");
    // Slot 1 is class A, slot 2 class B (no payable account), slot 3 class C
    // (none either), slot 4 no class at all.
    saleLine(1, 7, {"01-004-0001", "01-004-0002", "01-004-0003", "01-004-0009", ""}, {"17", "5", "1", "2", "0"});

    // Slot 1 moves from the line's own account to the payable account of class A, while the other
    // three keep the account on the line. The moved row still comes first, although 02-003-0001
    // sorts after the rest as text.
    const auto taxes = database::sp_GetSalesDetailTax(connection(), 1, 7);
    ASSERT_EQ(taxes.size(), 4u);
    EXPECT_EQ(taxes[0].payableAcc, "02-003-0001");
    EXPECT_EQ(taxes[0].taxAmt, money("17"));
    EXPECT_EQ(taxes[1].payableAcc, "01-004-0002");
    EXPECT_EQ(taxes[2].payableAcc, "01-004-0003");
    EXPECT_EQ(taxes[3].payableAcc, "01-004-0009");
    EXPECT_EQ(taxes[3].taxAmt, money("2"));
}

TEST_P(PostingSourcesTest, AccountsSetupIsTheCollectionTypeOrNothing)
{
    // Each account column gets a value of its own, so a setup field read from the wrong column
    // fails its check.
    run("INSERT INTO PSCOLL (LocID, TypeID, AccountID, AccountIDR, UnEarnedAcc, RentalAcc, WriteOffAcc, DiscAcc,"
        " HireSale) VALUES (3, 'HP', '03-001-0001', '03-001-0002', '05-001-0001', '05-001-0002', '06-001-0001',"
        " '06-001-0002', 1)");
    // The type is stored as HP and asked for as hp, so the lookup must ignore case.
    const auto setup = database::POSAccountsSetup(connection(), 3, "hp");
    ASSERT_TRUE(setup.has_value());
    EXPECT_TRUE(setup->hireSale);
    EXPECT_EQ(setup->accountId, "03-001-0001");
    EXPECT_EQ(setup->accountIdR, "03-001-0002");
    EXPECT_EQ(setup->unEarnedAcc, "05-001-0001");
    EXPECT_EQ(setup->rentalAcc, "05-001-0002");
    EXPECT_EQ(setup->writeOffAcc, "06-001-0001");
    EXPECT_EQ(setup->discAcc, "06-001-0002");
    // Location and type must both match: first the type is wrong, then the location, and neither
    // falls back to the row that exists.
    EXPECT_FALSE(database::POSAccountsSetup(connection(), 3, "CR").has_value());
    EXPECT_FALSE(database::POSAccountsSetup(connection(), 4, "HP").has_value());
}

TEST_P(PostingSourcesTest, ReceiptViewCarriesTheCustomersAccountsAndTheSalesServiceCharges)
{
    // The setup is stored only for location 2, the customer's, while the receipts are taken at
    // location 1. A view that joined on the receiving location would find no accounts.
    run("INSERT INTO PSCOLL (LocID, TypeID, AccountID, AccountIDR, DiscAcc, ChAccountID, SurAccountID,"
        " UnEarnedAcc, RentalAcc, CollAccountID, HireSale) VALUES (2, 'HP', 'C', 'R', 'D', 'CH', 'S', 'U', 'RN',"
        " 'CO', 1)");
    // The service charge hangs on the receipt's own location and document number, here 1 and 40.
    run("INSERT INTO PSINSTLH (LocID, DocNo, ServiceAmt) VALUES (1, 40, 75)");
    // Received at location 1 from a customer of location 2: 5 was opened by
    // sale 40, 6 is a later receipt of the same plan, 7 names no known type.
    const char* insert =
        "INSERT INTO PSPYRECH (RecID, LocID, CustLocID, TypeID, CustID, DocNo, TotalAmt, Posted)"
        " VALUES (?, 1, ?, ?, 12, ?, 100, 0)";
    run(insert, {5, 2, "HP", 40});
    run(insert, {6, 2, "HP", 0});
    run(insert, {7, 9, "HP", 40});

    db::Query view(connection(), "SELECT * FROM PSPYRECHV ORDER BY RecID");
    view.exec();
    ASSERT_TRUE(view.next());
    EXPECT_EQ(view.decimal("ServiceAmt"), money("75"));
    EXPECT_TRUE(view.flag("HireSale"));
    // These columns only have to be filled; CashAcc is then compared by value because the view
    // takes it from AccountID.
    for (const char* column : {"CashAcc", "AccountIDR", "DiscAcc", "ChAccountID", "SurAccountID", "UnEarnedAcc",
                               "RentalAcc", "CollAccountID"})
        EXPECT_FALSE(view.text(column).isEmpty()) << column;
    EXPECT_EQ(view.text("CashAcc"), "C");
    ASSERT_TRUE(view.next());
    EXPECT_EQ(view.integer("RecID"), 6);
    // Receipt 6 has document number 0, which matches no sale, so the charge is NULL and not zero.
    // Its accounts are still there.
    EXPECT_TRUE(view.isNull("ServiceAmt"));
    EXPECT_EQ(view.text("CollAccountID"), "CO");
    // Receipt 7 has no setup row at customer location 9, yet it must stay in the view with NULL
    // accounts. An inner join would drop it.
    ASSERT_TRUE(view.next());
    EXPECT_EQ(view.integer("RecID"), 7);
    EXPECT_TRUE(view.isNull("CashAcc"));
    EXPECT_FALSE(view.next());
}

TEST_P(PostingSourcesTest, PaymentLineViewJoinsTheModeOfTheLinesLocation)
{
    run("INSERT INTO PSRECTYP (LocID, PayModeID, AccountID, SubAccID, ModeType) VALUES (1, 1, '01-001-0001', 0, 0)");
    run("INSERT INTO PSRECTYP (LocID, PayModeID, AccountID, SubAccID, ModeType) VALUES (1, 2, '01-002-0001', 7, 2)");
    // Mode 2 exists at location 2 as well. A join on the mode number alone would return the CHQ-1
    // line twice.
    run("INSERT INTO PSRECTYP (LocID, PayModeID, AccountID, SubAccID, ModeType) VALUES (2, 2, 'other', 0, 1)");
    const char* insert = "INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Descp, Amount) VALUES (1, 5, ?, ?, ?)";
    // Mode 2 is written before mode 1, so reading by DetID gives the order of entry and not the
    // order of the modes.
    run(insert, {2, "CHQ-1", money("500")});
    run(insert, {1, db::Value(), money("600")});

    db::Query view(connection(), "SELECT * FROM PSPYRECDV WHERE LocID = ? AND RecID = ? ORDER BY DetID");
    view.exec({1, 5});
    ASSERT_TRUE(view.next());
    EXPECT_EQ(view.text("descp"), "CHQ-1");
    EXPECT_EQ(view.integer("ModeType"), 2);
    EXPECT_EQ(view.text("AccountID"), "01-002-0001");
    EXPECT_EQ(view.integer("SubAccID"), 7);
    EXPECT_EQ(view.decimal("Amount"), money("500"));
    ASSERT_TRUE(view.next());
    EXPECT_TRUE(view.isNull("descp"));
    EXPECT_EQ(view.integer("ModeType"), 0);
    EXPECT_FALSE(view.next());
}

KESTRIX_BOTH_BACKENDS(PostingSourcesTest);

}  // namespace

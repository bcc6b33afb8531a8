#include "accountposting/posting_database_test.h"

#include "database/debtor_balance.h"
#include "gl/accountposting/rules/adjustment_posting_rule.h"
#include "gl/accountposting/rules/payment_receipt_posting_rule.h"
#include "gl/accountposting/rules/sale_posting_rule.h"
#include "support/builders/account.h"
#include "support/builders/collection_type.h"
#include "support/builders/location.h"
#include "pos/adjustments/adjustment_store.h"
#include "pos/adjustments/customer_side.h"
#include "support/builders/payment_mode.h"
#include "support/builders/sub_account.h"

namespace hire_ledger_test {

constexpr const char* kHireControl = "03-002-0001";
constexpr const char* kRentDebtor = "03-002-0002";
constexpr const char* kUnearned = "05-001-0001";
constexpr const char* kRental = "05-001-0002";
constexpr const char* kCharges = "07-001-0001";
constexpr const char* kCollection = "01-002-0001";
constexpr const char* kCash = "01-003-0001";

// Customer 212 of hire type "HP" at location 3 buys for 10,000.00 on a plan
// of 2,000.00 hire charges (75.00 of service charges); he pays the advance
// of 1,000.00 with the sale and an instalment of 900.00 principal and 200.00
// rent.
class HireSaleLedgerTest : public StockPostingTest {
protected:
    void SetUp() override
    {
        StockPostingTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::CollectionType(3, "HP", kHireControl)
            .hireDebtorAccount(kRentDebtor)
            .account("UnEarnedAcc", kUnearned)
            .account("RentalAcc", kRental)
            .account("ChAccountID", kCharges)
            .account("WriteOffAcc", "07-001-0002")
            .account("CollAccountID", kCollection)
            .account("SalesACC", "04-100-0001")
            .account("COGSACC", "08-100-0001")
            .hireSale()
            .insert(connection());
        testsupport::PaymentMode(3, 1, 0).account(kCash).insert(connection());
        sale(1, "10000", "6000");
        run("INSERT INTO PSINSTLH (LocID, DocNo, BillAmt, HireAmt, Advance, ServiceAmt, CustID, TypeID)"
            " VALUES (3, 1, 10000, 2000, 1000, 75, 212, 'HP')");
        receipt(1, 1, "1000", "0", "0");
        receipt(2, 0, "1100", "900", "200");
    }

    void sale(int docNo, const char* amount, const char* cost, std::optional<int> returnOf = std::nullopt)
    {
        run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, Amount, tax, totamt, RetDocNo, AuditUser,"
            " Posted) VALUES (3, ?, ?, 'HP', 212, ?, 0, ?, ?, 'seller', 0)",
            {docNo, day(), dec(amount), dec(amount), returnOf ? db::Value(*returnOf) : db::Value()});
        run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Amount, CostAmt) VALUES (?, 3, '01-01-01-0001', ?, ?)",
            {docNo, dec(amount), dec(cost)});
    }
    void receipt(int recId, int saleNo, const char* total, const char* principal, const char* rent)
    {
        run("INSERT INTO PSPYRECH (RecID, LocID, ComNo, DocDate, CustLocID, TypeID, CustID, DocNo, TotalAmt, PrAmt,"
            " RtAmt, SurchAmt, Disc, OpenUser, Posted) VALUES (?, 3, ?, ?, 3, 'HP', 212, ?, ?, ?, ?, 0, 0, 'opener', 0)",
            {recId, recId, day(), saleNo, dec(total), dec(principal), dec(rent)});
        run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Amount) VALUES (3, ?, 1, ?)", {recId, dec(total)});
    }

    QStringList postSalesAndReceipts()
    {
        gl::accountposting::SalePostingRule sales;
        gl::accountposting::PaymentReceiptPostingRule receipts;
        return post({&sales, &receipts});
    }
    // What the customer's lines, or an account's, add up to in the vouchers.
    core::Decimal posted(const char* condition, const std::vector<db::Value>& values = {})
    {
        db::Query sum(connection(), QStringLiteral("SELECT Amount FROM GLTRD WHERE ") + condition);
        sum.exec(values);
        core::Decimal total;
        while (sum.next())
            total += sum.decimal("Amount");
        return total;
    }
    core::Decimal subLedger()
    {
        return posted("AccountID IN (?, ?) AND SubAccID = 212", {kHireControl, kRentDebtor});
    }
    core::Decimal account(const char* accountId) { return posted("AccountID = ?", {accountId}); }
    core::Decimal debtorBalance() { return database::DebtorBalance(connection(), 3, "HP", 212); }
};

TEST_P(HireSaleLedgerTest, TheCustomersSubLedgerIsHisDebtorBalance)
{
    ASSERT_EQ(postSalesAndReceipts(), QStringList());
    const auto saleLines = voucherLines(linkOf("PSSALEH", "DocNo = 1", {}));
    ASSERT_EQ(saleLines.size(), 6U);
    EXPECT_EQ(saleLines[4], (PostedLine{kRentDebtor, 212, "Doc No. 1 LocID 3 Dt: 17/12/2026\r\n", dec("2000")}));
    EXPECT_EQ(saleLines[5].account, kUnearned);
    EXPECT_EQ(saleLines[5].amount, dec("-2000"));

    // 10,000 + 2,000 - (1,000 - 75) - 1,100.
    EXPECT_EQ(debtorBalance(), dec("9975"));
    EXPECT_EQ(subLedger(), debtorBalance());
    // The rent still owed, the rent not yet received, the rent received.
    EXPECT_EQ(account(kRentDebtor), dec("1800"));
    EXPECT_EQ(account(kUnearned), dec("-1800"));
    EXPECT_EQ(account(kRental), dec("-200"));
}

// The return takes the plan's hire charges off again, once, as the plan it
// leaves inactive drops out of the balance.
TEST_P(HireSaleLedgerTest, AReturnReversesTheHireCharges)
{
    ASSERT_EQ(postSalesAndReceipts(), QStringList());
    sale(2, "-10000", "-6000", 1);
    sale(3, "-1", "-1", 1);
    run("UPDATE PSINSTLH SET Inactive = 1 WHERE DocNo = 1");
    // The returns' own plans never count.
    run("INSERT INTO PSINSTLH (LocID, DocNo, HireAmt, CustID, TypeID, Inactive) VALUES (3, 2, -2000, 212, 'HP', 1)");
    ASSERT_EQ(postSalesAndReceipts(), QStringList());

    const auto returnLines = voucherLines(linkOf("PSSALEH", "DocNo = 2", {}));
    ASSERT_EQ(returnLines.size(), 6U);
    EXPECT_EQ(returnLines[4].account, kRentDebtor);
    EXPECT_EQ(returnLines[4].amount, dec("-2000"));
    EXPECT_EQ(returnLines[5].account, kUnearned);
    EXPECT_EQ(returnLines[5].amount, dec("2000"));
    // A second return of the sale has no charges left to take off.
    EXPECT_EQ(voucherLines(linkOf("PSSALEH", "DocNo = 3", {})).size(), 4U);

    EXPECT_EQ(debtorBalance(), dec("-2026"));
    EXPECT_EQ(subLedger(), debtorBalance());
    EXPECT_EQ(account(kUnearned), dec("200"));
}

// Write-offs through the store, split as the adjustment screen splits them:
// customer 212 by his plan, customer 213 of the same hire type without a
// plan (an opening balance of 1,000.00) all as principal. Posted, each
// sub-ledger is the customer's DebtorBalance.
TEST_P(HireSaleLedgerTest, WrittenOffTheSubLedgerStaysTheDebtorBalance)
{
    run("INSERT INTO GLTRH (DetID, BookID, DocNo, DocDate, DocMonth, Posted) VALUES (900, 'JV', 1, ?, 12, 1)",
        {day()});
    run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, Amount)"
        " VALUES (900, 900, ?, 213, 'Opening', 1000)", {kHireControl});
    ASSERT_EQ(postSalesAndReceipts(), QStringList());
    // The store asks for the location, the type and the customers under its control account.
    testsupport::addLocation(connection(), 3, "Shop");
    run("INSERT INTO ICTRTYP (TypeID, Descp, Nature) VALUES ('HP', 'Hire Purchase', 0)");
    testsupport::Account(kHireControl, "Hire debtors").subLedger(true).insert(connection());
    testsupport::addSubAccount(connection(), kHireControl, 212, "Planned");
    testsupport::addSubAccount(connection(), kHireControl, 213, "Unplanned");
    pos::AdjustmentStore store(connection());
    for (const std::int64_t customer : {212, 213}) {
        pos::Adjustment writeOff;
        writeOff.locId = 3;
        writeOff.date = day();
        writeOff.kind = pos::AdjustmentKind::WriteOff;
        writeOff.amount = dec("400");
        const pos::AmountParts parts = pos::customerShares(connection(), 3, "HP", customer).split(writeOff.amount);
        writeOff.first = {3, "HP", customer, parts.principal, parts.rent};
        ASSERT_TRUE(store.save(writeOff, "ADMIN"));
    }
    gl::accountposting::AdjustmentPostingRule adjustments;
    ASSERT_EQ(post({&adjustments}), QStringList());
    EXPECT_EQ(debtorBalance(), dec("9575"));
    EXPECT_EQ(subLedger(), debtorBalance());
    EXPECT_EQ(database::DebtorBalance(connection(), 3, "HP", 213), dec("600"));
    EXPECT_EQ(posted("AccountID IN (?, ?) AND SubAccID = 213", {kHireControl, kRentDebtor}), dec("600"));
}

KESTRIX_BOTH_BACKENDS(HireSaleLedgerTest);

}  // namespace hire_ledger_test

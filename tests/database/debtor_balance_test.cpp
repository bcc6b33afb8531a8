#include "database/customer_ledger.h"
#include "support/builders/sub_account.h"

#include "database/debtor_balance.h"
#include "database/deposit_detail.h"
#include "database/payment_receipt_row.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

class DebtorBalanceTest : public testsupport::CustomerLedgerTest {
protected:
    core::Decimal balance(int location, const char* type, int customer)
    {
        return database::DebtorBalance(connection(), location, type, customer);
    }
};

// Each customer carries one case; the others' rows must not reach him.
TEST_P(DebtorBalanceTest, IsWhatPostingPutsOnHisAccount)
{
    sale(1, 1, "CR", 1, "1000");  // credit sale

    sale(1, 2, "CR", 2, "1000");  // receipts open and completed count alike
    receipt(1, 1, "CR", 2, {.total = "300"});
    receipt(1, 2, "CR", 2, {.total = "200", .status = 1});

    sale(1, 3, "HP", 3, "10000");  // hire sale; its own receipt less the plan's service charges
    plan(1, 3, "HP", 3, {.bill = "10000", .advance = "2000", .hire = "1500", .service = "100"});
    receipt(1, 3, "HP", 3, {.total = "2100", .saleNo = 3});

    sale(1, 4, "CR", 4, "1000");  // surcharge and service charges are income, a discount credits him
    receipt(1, 4, "CR", 4, {.total = "450", .surcharge = "30", .service = "20", .discount = "10"});

    sale(1, 5, "CR", 5, "1000");  // write-off and discount
    adjustment(1, 0, "CR", 5, "100");
    adjustment(2, 1, "CR", 5, "50");

    sale(1, 6, "CR", 6, "100");  // 6 takes over 300 of 8's debt
    sale(1, 8, "CR", 8, "1000");
    transfer(3, "CR", 6, 1, "CR", 8, "300");

    sale(1, 9, "HP", 9, "5000");  // a returned hire sale: its plan is inactive
    plan(1, 9, "HP", 9, {.bill = "5000", .advance = "0", .hire = "800", .inactive = true});
    sale(1, 10, "HP", 9, "-5000");

    voucherLine(1000000001, kControl, 10, "250");  // opening balance; the sale's own voucher does not count twice
    voucherLine(1000000002, kControl, 10, "400");
    sale(1, 11, "CR", 10, "400", 1000000002);

    sale(1, 12, "CR", 11, "100");  // a receipt of 0 is never posted, nor its discount
    receipt(1, 5, "CR", 11, {.total = "0", .discount = "50"});

    sale(1, 13, "HP", 1, "70");  // number 1 under another type and location is another customer
    sale(2, 1, "HP", 1, "5");

    struct Case {
        int location;
        const char* type;
        int customer;
        const char* balance;
    };
    const Case cases[] = {
        {1, "CR", 1, "1000"}, {1, "CR", 2, "500"},  {1, "HP", 3, "9500"},  {1, "CR", 4, "590"},
        {1, "CR", 5, "850"},  {1, "CR", 6, "400"},  {1, "CR", 8, "700"},   {1, "HP", 9, "0"},
        {1, "CR", 10, "650"}, {1, "CR", 11, "100"}, {1, "HP", 1, "70"},    {2, "HP", 1, "5"},
        {1, "cr", 1, "1000"}, {1, "CR", 99, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.location << " " << c.type << " " << c.customer);
        EXPECT_EQ(balance(c.location, c.type, c.customer), money(c.balance));
    }
}

TEST_P(DebtorBalanceTest, SlipsReadTheReceiptAndItsCustomer)
{
    testsupport::addSubAccount(connection(), kControl, 4, "Nadia Aslam");
    sale(1, 4, "CR", 4, "1000");
    receipt(1, 7, "CR", 4, {.total = "450"});
    receipt(1, 8, "HP", 5, {.total = "20"});

    EXPECT_EQ(database::sp_GetDepositDetail(connection(), 1, 7), money("550"));
    EXPECT_FALSE(database::sp_GetDepositDetail(connection(), 1, 9).has_value());

    const auto named = database::spPaymentReceipt(connection(), 1, 7, "CR");
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->recId, 7);
    EXPECT_EQ(named->docDate, QDate(2026, 2, 1));
    EXPECT_EQ(named->custId, 4);
    EXPECT_EQ(named->totalAmt, money("450"));
    EXPECT_EQ(named->subAccName, QString("Nadia Aslam"));

    const auto unnamed = database::spPaymentReceipt(connection(), 1, 8, "HP");
    ASSERT_TRUE(unnamed.has_value());
    EXPECT_FALSE(unnamed->subAccName.has_value());
    EXPECT_FALSE(database::spPaymentReceipt(connection(), 1, 7, "HP").has_value());
    EXPECT_FALSE(database::spPaymentReceipt(connection(), 2, 7, "CR").has_value());
}

// Every named customer of the type's two accounts once, in order, beside
// those with parts but no name; each as of the day asked, call after call.
TEST_P(DebtorBalanceTest, CustomerBalancesListEachCustomerOnceAsOfTheDay)
{
    testsupport::addSubAccount(connection(), kControl, 1, "Asma Khan");
    testsupport::addSubAccount(connection(), kControl, 2, "Bilal Ahmed");
    testsupport::addSubAccount(connection(), kRent, 2, "Bilal Ahmed");
    testsupport::addSubAccount(connection(), kRent, 3, "Chand Bibi");
    sale(1, 1, "CR", 1, "1000");
    receipt(1, 1, "CR", 1, {.total = "300"});
    receipt(1, 2, "CR", 1, {.total = "200", .date = QDate(2026, 3, 1)});
    sale(1, 2, "CR", 2, "500");
    sale(1, 3, "HP", 2, "70");
    sale(1, 4, "CR", 4, "250");
    sale(1, 5, "CR", 50, "999");

    using Listed = std::tuple<std::int64_t, QString, core::Decimal>;
    const auto listed = [&](QDate asOf) {
        std::vector<Listed> rows;
        for (const auto& row : database::sp_CustomerBalances(connection(), {asOf, 1, "CR", 1, 10}))
            rows.emplace_back(row.customerId, row.subAccName, row.balance);
        return rows;
    };
    const core::Decimal none;
    EXPECT_EQ(listed(QDate(2026, 2, 15)),
              (std::vector<Listed>{{1, "Asma Khan", money("700")}, {2, "Bilal Ahmed", money("500")},
                                   {3, "Chand Bibi", none}, {4, "", money("250")}}));
    EXPECT_EQ(listed(QDate(2026, 3, 31)),
              (std::vector<Listed>{{1, "Asma Khan", money("500")}, {2, "Bilal Ahmed", money("500")},
                                   {3, "Chand Bibi", none}, {4, "", money("250")}}));
    EXPECT_EQ(listed(QDate(2026, 1, 1)),
              (std::vector<Listed>{{1, "Asma Khan", none}, {2, "Bilal Ahmed", none}, {3, "Chand Bibi", none}}));
}

KESTRIX_BOTH_BACKENDS(DebtorBalanceTest);

}  // namespace

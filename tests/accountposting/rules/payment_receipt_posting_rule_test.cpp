/*
 * Checks the voucher lines a payment receipt turns into, from rows written straight into the
 * database. A test inserts a receipt header and its payment lines, then the fixture's helpers look
 * the document up among the rule's unposted ones and ask for its lines. These are compared in
 * order, by account, sub-account, narration and amount, and must sum to zero. Other tests cover
 * which receipts are selected, which are refused, and how missing values read. Headers and
 * payments must both be in place before the lines are asked for, and a posting run comes last.
 */
#include "accountposting/rules/rule_lines_test.h"

#include "gl/accountposting/rules/payment_receipt_posting_rule.h"
#include "support/builders/collection_type.h"
#include "support/builders/payment_mode.h"
#include "support/schema_versions.h"

#include "database/schema_upgrade.h"

namespace receipt_rule_test {

using pos_rules_test::ExpectedLine;

// Each role has its own account code, so a line that lands on the wrong account shows up in the
// comparison. Both collection types share the control account.
constexpr const char* kControl = "03-002-0001";
constexpr const char* kRentDebtor = "03-002-0002";
constexpr const char* kDiscount = "06-001-0002";
constexpr const char* kCharges = "07-001-0001";
constexpr const char* kSurcharge = "07-001-0002";
constexpr const char* kUnearned = "05-001-0001";
constexpr const char* kRental = "05-001-0002";
constexpr const char* kCollection = "01-003-0001";
constexpr const char* kCash = "01-001-0001";
constexpr const char* kBank = "01-002-0001";
constexpr const char* kCards = "01-004-0001";

// Receipts taken at location 1 from customers of hire type "HP" at
// location 2 and of plain type "CR" at location 1; payment modes of
// location 1: 1 cash, 2 cheque, 3 card (sub-ledger 9).
class PaymentReceiptPostingRuleTest : public pos_rules_test::RuleTest<gl::accountposting::PaymentReceiptPostingRule> {
protected:
    // The base set-up comes first because it provides the connection and pins the locale that the
    // expected narration dates rely on. A fatal failure or a skip in it only returns from the base
    // method, so it has to be tested for here before anything is inserted.
    void SetUp() override
    {
        RuleLinesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto type = [&](int locId, const char* id, const char* debtor, const char* unearned, const char* rental,
                              bool hire) {
            testsupport::CollectionType(locId, id, kControl)
                .hireDebtorAccount(debtor)
                .account("DiscAcc", kDiscount)
                .account("ChAccountID", kCharges)
                .account("SurAccountID", kSurcharge)
                .account("UnEarnedAcc", unearned)
                .account("RentalAcc", rental)
                .account("CollAccountID", kCollection)
                .hireSale(hire)
                .insert(connection());
        };
        // The hire type exists only at location 2 while its receipts are taken at location 1, so
        // its accounts can be found only through the customer's location. The payment modes below
        // belong to location 1, the receipt's own.
        type(2, "HP", kRentDebtor, kUnearned, kRental, true);
        type(1, "CR", "", "", "", false);
        testsupport::PaymentMode(1, 1, 0).account(kCash).insert(connection());
        testsupport::PaymentMode(1, 2, 2).account(kBank).insert(connection());
        testsupport::PaymentMode(1, 3, 1).account(kCards, 9).insert(connection());
    }

    // Tests fill this with designated initialisers, which must follow the order of declaration, so
    // a new field's position matters. An unset comNo or charges is stored as NULL, whereas the
    // other amounts are stored as 0.
    struct Receipt {
        int recId;
        std::optional<int> comNo = std::nullopt;
        const char* type = "HP";
        const char* total = "0";
        const char* principal = "0";
        const char* rent = "0";
        const char* surcharge = "0";
        const char* charges = nullptr;
        const char* discount = "0";
        int saleNo = 0;
    };
    // The customer is always 212 and the type decides his location: 2 for "HP", otherwise 1.
    // AuditUser is not written, so a test that needs one sets it afterwards.
    void receipt(const Receipt& r)
    {
        run("INSERT INTO PSPYRECH (RecID, LocID, ComNo, DocDate, CustLocID, TypeID, CustID, DocNo, TotalAmt, PrAmt,"
            " RtAmt, SurchAmt, ServiceChrgs, Disc, OpenUser, Posted) VALUES (?, 1, ?, ?, ?, ?, 212, ?, ?, ?, ?, ?, ?, ?,"
            " 'opener', 0)",
            {r.recId, r.comNo ? db::Value(*r.comNo) : db::Value(), QDate(2026, 12, 14),
             QString(r.type) == "HP" ? 2 : 1, r.type, r.saleNo, dec(r.total), dec(r.principal), dec(r.rent),
             dec(r.surcharge), r.charges ? db::Value(dec(r.charges)) : db::Value(), dec(r.discount)});
    }
    // Nothing here checks the amount against the header, so a test whose voucher must balance has
    // to make the payments add up to the receipt's total, as 600 and 500 do for 1,100.
    void payment(int recId, int mode, const char* amount, const char* descp = nullptr)
    {
        run("INSERT INTO PSPYRECD (LocID, RecID, PayModeID, Descp, Amount) VALUES (1, ?, ?, ?, ?)",
            {recId, mode, descp ? db::Value(descp) : db::Value(), dec(amount)});
    }
};

TEST_P(PaymentReceiptPostingRuleTest, GoldenVouchers)
{
    // The hire receipt worked through by hand: 1,400.00 on each side.
    receipt({.recId = 1, .comNo = 15, .total = "1100", .principal = "800", .rent = "200", .surcharge = "50",
             .charges = "50", .discount = "100"});
    payment(1, 1, "600");
    payment(1, 2, "500", "CHQ-881");
    // An open receipt that hire sale 40 opened: its plan's service charges
    // come out of the cash and go to the collection account.
    run("INSERT INTO PSINSTLH (LocID, DocNo, ServiceAmt) VALUES (1, 40, 75)");
    // With neither principal nor rent given, what is left after the plan's charges is credited to
    // the control account: 2,000 - 75 = 1,925. The cash line drops from 1,500 to 1,425 and the
    // card line keeps its 500.
    receipt({.recId = 2, .total = "2000", .saleNo = 40});
    payment(2, 1, "1500");
    payment(2, 3, "500");
    // Rent only: the customer's rent is credited once, to the rent debtor.
    receipt({.recId = 3, .comNo = 16, .total = "120", .rent = "120"});
    payment(3, 1, "120");
    // A plain customer's service charges wholly paid by the first cash line.
    receipt({.recId = 4, .comNo = 17, .type = "CR", .total = "230", .charges = "30"});
    payment(4, 1, "30");
    payment(4, 1, "200");
    // Service charges beyond the cash: the cash is all taken, the cheque
    // stands in full.
    receipt({.recId = 5, .comNo = 18, .type = "CR", .total = "160", .charges = "100"});
    payment(5, 1, "60");
    payment(5, 2, "100", "CHQ-9");

    // A cash line reduced by service charges carries the "Receipt No." wording, while a payment
    // line left whole carries "Rec. No.". Hence receipt 1's cash of 550 uses this text and receipt
    // 3's cash does not.
    const QString worked = "Receipt No. 15 Dt:12/14/26Customer ID 212";
    // Without a receipt number the narration keeps both spaces around the gap.
    const QString open = "Receipt No.  Dt:12/14/26Customer ID 212";
    struct Case {
        int recId;
        std::vector<ExpectedLine> lines;
    };
    // Debits are positive and credits negative. In receipt 1 the discount of 100 is split 800 to
    // 200 between principal and rent, giving 80 and 20. The 80 is debited to the discount account,
    // but the rent's 20 is debited to unearned rent instead. The service charges of 50 move from
    // cash (600 - 50 = 550) to the collection account.
    const std::vector<Case> cases = {
        {1,
         {{kDiscount, 0, worked, "80"},
          {kCharges, 0, worked, "-50"},
          {kSurcharge, 0, worked, "-50"},
          {kControl, 212, worked, "-800"},
          {kControl, 212, worked, "-80"},
          {kRentDebtor, 212, worked, "-20"},
          {kUnearned, 0, worked, "20"},
          {kRentDebtor, 212, worked, "-200"},
          {kUnearned, 0, worked, "200"},
          {kRental, 0, worked, "-200"},
          {kCash, 0, worked, "550"},
          {kBank, 0, "Rec. No. 15 Chq./Apr. CHQ-881 Dt:12/14/26Customer ID 212", "500"},
          {kCollection, 0, worked, "50"}}},
        {2,
         {{kCharges, 0, open, "-75"},
          {kControl, 212, open, "-1925"},
          {kCash, 0, open, "1425"},
          {kCards, 9, "Rec. No.  Dt:12/14/26Customer ID 212", "500"},
          {kCollection, 0, open, "75"}}},
        {3,
         {{kRentDebtor, 212, "Receipt No. 16 Dt:12/14/26Customer ID 212", "-120"},
          {kUnearned, 0, "Receipt No. 16 Dt:12/14/26Customer ID 212", "120"},
          {kRental, 0, "Receipt No. 16 Dt:12/14/26Customer ID 212", "-120"},
          {kCash, 0, "Rec. No. 16 Dt:12/14/26Customer ID 212", "120"}}},
        {4,
         {{kCharges, 0, "Receipt No. 17 Dt:12/14/26Customer ID 212", "-30"},
          {kControl, 212, "Receipt No. 17 Dt:12/14/26Customer ID 212", "-200"},
          {kCash, 0, "Rec. No. 17 Dt:12/14/26Customer ID 212", "200"},
          {kCollection, 0, "Receipt No. 17 Dt:12/14/26Customer ID 212", "30"}}},
        {5,
         {{kCharges, 0, "Receipt No. 18 Dt:12/14/26Customer ID 212", "-100"},
          {kControl, 212, "Receipt No. 18 Dt:12/14/26Customer ID 212", "-60"},
          {kBank, 0, "Rec. No. 18 Chq./Apr. CHQ-9 Dt:12/14/26Customer ID 212", "100"},
          {kCollection, 0, "Receipt No. 18 Dt:12/14/26Customer ID 212", "60"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "receipt " << c.recId);
        expectVoucher(linesOf(rule, 1, c.recId), c.lines);
    }
    // This has to stay last: it posts the receipts, and the loop above finds them only among the
    // unposted. It also expects every one of them to post, so a receipt meant to be refused cannot
    // be added to this test.
    expectTheRunWritesTheRulesLines(rule);
}

TEST_P(PaymentReceiptPostingRuleTest, SelectsReceiptsOfAnAmountWithTheirUsers)
{
    // The receipts go in out of order to show that they come back sorted by number. Number 1 is
    // left out because its total is 0, even though it has a discount. No payments are needed, as
    // the lines are never asked for.
    receipt({.recId = 3, .total = "10"});
    receipt({.recId = 1, .total = "0", .discount = "5"});
    receipt({.recId = 2, .total = "20"});
    run("UPDATE PSPYRECH SET AuditUser = 'saver', LinkDetID = 1000000007 WHERE RecID = 2");

    const auto documents = rule.unposted(connection());
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].docNo, "2");
    EXPECT_EQ(documents[0].table, "PSPYRECH");
    EXPECT_EQ(documents[0].auditUser, "saver");
    EXPECT_EQ(documents[0].auditUserWhenLinked, QString("opener"));
    EXPECT_EQ(documents[0].linkDetId, 1000000007);
    EXPECT_EQ(documents[1].docNo, "3");
    // Receipt 3 never got an AuditUser, and that reads as an empty text.
    EXPECT_EQ(documents[1].auditUser, "");
}

// A discount has nothing to be split by when the receipt carries neither
// principal nor rent: the receipt is refused, not posted without it. So is
// money taken by a payment mode whose account was never set.
TEST_P(PaymentReceiptPostingRuleTest, ReceiptsThatCannotBalanceAreRefused)
{
    receipt({.recId = 1, .comNo = 1, .type = "CR", .total = "100", .discount = "10"});
    payment(1, 1, "100");
    EXPECT_FALSE(refusalOf(rule, 1, 1).empty());

    // An account holding only the blank input mask counts as not set, although the column is not
    // empty.
    testsupport::PaymentMode(1, 4, 1).account("__-___-____").insert(connection());
    receipt({.recId = 2, .comNo = 2, .type = "CR", .total = "100"});
    payment(2, 4, "100");
    EXPECT_EQ(refusalOf(rule, 1, 2), "PSRECTYP.AccountID is not set for payment mode 4 of location 1");
}

// A surcharge that was never stored counts as 0: the customer is still
// credited with what he paid, and the voucher balances.
TEST_P(PaymentReceiptPostingRuleTest, ANullSurchargeCountsAsZero)
{
    receipt({.recId = 1, .comNo = 3, .type = "CR", .total = "100"});
    // The helper always writes a surcharge, so the NULL has to be put in afterwards.
    run("UPDATE PSPYRECH SET SurchAmt = NULL WHERE RecID = 1");
    payment(1, 1, "100");
    const QString narration = "Receipt No. 3 Dt:12/14/26Customer ID 212";
    expectVoucher(linesOf(rule, 1, 1),
                  {{kControl, 212, narration, "-100"}, {kCash, 0, "Rec. No. 3 Dt:12/14/26Customer ID 212", "100"}});
}

// Earlier builds stored a line without a cheque number as an empty text;
// once upgraded, such a receipt posts no bare "Chq./Apr." either.
TEST_P(PaymentReceiptPostingRuleTest, AnUpgradedReceiptOfAnEarlierBuildNamesOnlyTypedChequeNumbers)
{
    receipt({.recId = 1, .comNo = 4, .type = "CR", .total = "300"});
    // An empty text is not a null pointer, so the helper stores it as text, just as the blanks in
    // the next line.
    payment(1, 1, "100", "");
    payment(1, 2, "100", "  ");
    payment(1, 2, "100", "CHQ-7");
    // Setting the version back to just before the step that clears such texts makes the upgrade
    // run that step on the rows inserted above.
    run("UPDATE SchemaVersion SET Version = ?",
        {testsupport::versionBeforeCompanyStep(connection().dialect(), "PSPYRECD SET Descp = NULL")});
    database::upgradeCompanyDatabase(connection());

    // Both the empty text and the blanks become NULL, and CHQ-7 stays. The two cheque payments
    // still give two bank lines of 100 rather than one of 200.
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSPYRECD WHERE Descp IS NULL").toInt(), 2);
    const QString line = "Rec. No. 4 Dt:12/14/26Customer ID 212";
    expectVoucher(linesOf(rule, 1, 1), {{kControl, 212, "Receipt No. 4 Dt:12/14/26Customer ID 212", "-300"},
                                        {kCash, 0, line, "100"},
                                        {kBank, 0, line, "100"},
                                        {kBank, 0, "Rec. No. 4 Chq./Apr. CHQ-7 Dt:12/14/26Customer ID 212", "100"}});
}

KESTRIX_BOTH_BACKENDS(PaymentReceiptPostingRuleTest);

}  // namespace receipt_rule_test

/*
 * Checks the vouchers made for POS adjustments: write-offs, discounts and transfers between
 * customers, for plain and hire types. The fixture sets up the accounts and customers of location
 * 3, adjustment() writes a PSADJ row, and the tests compare the rule's lines or its refusal for
 * that document. Further tests cover the selection of unposted rows and a full run, where a
 * refused adjustment is listed and the later ones are still posted.
 */
#include "accountposting/rules/rule_lines_test.h"

#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/rules/adjustment_posting_rule.h"
#include "support/builders/collection_type.h"
#include "support/builders/sub_account.h"

namespace adjustment_rule_test {

using pos_rules_test::ExpectedLine;

// In the expected vouchers the two control accounts and the rent debtor carry the customer number
// as sub-account; the other accounts below are posted with sub-account 0.
constexpr const char* kControl = "03-001-0001";
constexpr const char* kHireControl = "03-002-0001";
constexpr const char* kRentDebtor = "03-002-0002";
constexpr const char* kUnearned = "05-001-0001";
constexpr const char* kRental = "05-001-0002";
constexpr const char* kWriteOff = "06-001-0001";
constexpr const char* kDiscount = "06-001-0002";

// One customer of an adjustment and his principal and rent parts.
struct Side {
    // A null type on the second side means that there is no second customer; only transfers fill
    // it.
    const char* type = nullptr;
    int customer = 0;
    // Null is stored as an empty column, "0" as a real zero, so a case can choose between the two.
    const char* principal = nullptr;
    const char* rent = nullptr;
};

// Location 3: plain type "CR" with customer 125 (A-77, Sample Stores) and
// hire type "HP" with customer 7 (no old number, Hire Buyer).
class AdjustmentPostingRuleTest : public pos_rules_test::RuleTest<gl::accountposting::AdjustmentPostingRule> {
protected:
    void SetUp() override
    {
        RuleLinesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Write-off and discount accounts are the same for both types. The plain type leaves its
        // rent accounts empty, since no plain voucher here touches them.
        const auto type = [&](const char* id, const char* control, const char* debtor, const char* unearned,
                              const char* rental, bool hire) {
            testsupport::CollectionType(3, id, control)
                .hireDebtorAccount(debtor)
                .account("UnEarnedAcc", unearned)
                .account("RentalAcc", rental)
                .account("WriteOffAcc", kWriteOff)
                .account("DiscAcc", kDiscount)
                .hireSale(hire)
                .insert(connection());
        };
        type("CR", kControl, "", "", "", false);
        type("HP", kHireControl, kRentDebtor, kUnearned, kRental, true);
        // The spaces around name and old number are deliberate: the expected narrations read
        // "3-125 (A-77) Sample Stores", so they have to be trimmed.
        testsupport::SubAccount(kControl, 125, " Sample Stores ").oldCode(" A-77 ").insert(connection());
        testsupport::addSubAccount(connection(), kHireControl, 7, "Hire Buyer");
    }

    // Writes one unposted adjustment at location 3. Without a second side its location and type
    // are stored as empty values, its customer as 0.
    void adjustment(int docNo, int transType, const Side& first, const char* amount, const Side& second = {})
    {
        const auto part = [](const char* text) { return text ? db::Value(dec(text)) : db::Value(); };
        run("INSERT INTO PSADJ (LocID, DocNo, DocDate, TransType, TrTypeID1, CustID1, Amount1, PrAmt1, RtAmt1,"
            " LocID2, TrTypeID2, CustID2, PrAmt2, RtAmt2, AuditUser, Posted)"
            " VALUES (3, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'clerk', 0)",
            {docNo, QDate(2026, 12, 14), transType, first.type, first.customer, dec(amount), part(first.principal),
             part(first.rent), second.type ? db::Value(3) : db::Value(),
             second.type ? db::Value(second.type) : db::Value(), second.customer, part(second.principal),
             part(second.rent)});
    }
};

// Type 0 is written off, type 1 goes to discount and type 2 moves the amount from one customer to
// another. Half cents come out lower here: 100.005 is expected as 100.00 and 250.125 as 250.12.
TEST_P(AdjustmentPostingRuleTest, GoldenVouchers)
{
    const QString sample = "3-125 (A-77) Sample Stores";
    const QString buyer = "3-7 () Hire Buyer";
    adjustment(1, 0, {"CR", 125}, "100.005");
    adjustment(2, 1, {"CR", 125}, "50");
    adjustment(3, 0, {"HP", 7, "250.125", "50"}, "300.125");
    adjustment(4, 1, {"HP", 7, "40", "0"}, "40");
    adjustment(5, 2, {"CR", 125}, "75", {"CR", 126});
    adjustment(6, 2, {"HP", 7, "80", "20"}, "100", {"CR", 125});
    adjustment(7, 0, {"CR", 125}, "0");

    struct Case {
        int docNo;
        std::vector<ExpectedLine> lines;
    };
    // Case 6 moves 80 principal and 20 rent to a plain customer: 80 + 20 - 20 + 20 - 100 = 0, with
    // the rent passing from unearned to rental income. In case 5 customer 126 is unknown, which
    // changes only the narration. Case 4 has a rent of 0 and gets no rent lines, whereas case 7
    // keeps both lines at 0.
    const std::vector<Case> cases = {
        {1,
         {{kWriteOff, 0, "Adj. Doc. # 1 of " + sample, "100.00"},
          {kControl, 125, "Adj. Doc. # 1 of " + sample, "-100.00"}}},
        {2, {{kDiscount, 0, "Adj. Doc. # 2 of " + sample, "50"}, {kControl, 125, "Adj. Doc. # 2 of " + sample, "-50"}}},
        // The hire write-off: rent out of unearned income, principal written off.
        {3,
         {{kUnearned, 0, "Adj. Doc. # 3 of " + buyer, "50"},
          {kWriteOff, 0, "Adj. Doc. # 3 of " + buyer, "250.12"},
          {kHireControl, 7, "Adj. Doc. # 3 of " + buyer, "-250.12"},
          {kRentDebtor, 7, "Adj. Doc. # 3 of " + buyer, "-50"}}},
        {4,
         {{kDiscount, 0, "Adj. Doc. # 4 of " + buyer, "40"}, {kHireControl, 7, "Adj. Doc. # 4 of " + buyer, "-40"}}},
        // The plain customers' transfer; 126 is no customer of the type.
        {5,
         {{kControl, 125, "Adj. Transfer Doc. # 5 to Customer Not Found.", "75"},
          {kControl, 126, "Adj. Transfer Doc. # 5 From " + sample, "-75"}}},
        {6,
         {{kHireControl, 7, "Adj. Transfer Doc. # 6 to " + sample, "80"},
          {kRentDebtor, 7, "Adj. Transfer Doc. # 6 to " + sample, "20"},
          {kUnearned, 0, "Adj. Transfer Doc. # 6 to " + sample, "-20"},
          {kRental, 0, "Adj. Transfer Doc. # 6 to " + sample, "20"},
          {kControl, 125, "Adj. Transfer Doc. # 6 From " + buyer, "-100"}}},
        {7, {{kWriteOff, 0, "Adj. Doc. # 7 of " + sample, "0"}, {kControl, 125, "Adj. Doc. # 7 of " + sample, "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "adjustment " << c.docNo);
        expectVoucher(linesOf(rule, 3, c.docNo), c.lines);
    }
    expectTheRunWritesTheRulesLines(rule);
}

// Rows go in as 9, 2, 5 and come out as 2, 9: sorted by number, without the posted 5. Number 9
// already has a link and is still selected, so Posted decides and not LinkDetID.
TEST_P(AdjustmentPostingRuleTest, SelectsTheUnpostedInOrderWithTheirStamps)
{
    adjustment(9, 0, {"CR", 125}, "1");
    adjustment(2, 0, {"CR", 125}, "1");
    adjustment(5, 0, {"CR", 125}, "1");
    run("UPDATE PSADJ SET Posted = 1 WHERE DocNo = 5");
    run("UPDATE PSADJ SET LinkDetID = 1000000042 WHERE DocNo = 9");

    const auto documents = rule.unposted(connection());
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].docNo, "2");
    EXPECT_EQ(documents[1].docNo, "9");
    EXPECT_EQ(documents[1].table, "PSADJ");
    EXPECT_EQ(documents[1].linkDetId, 1000000042);
    EXPECT_EQ(documents[1].auditUser, "clerk");
    EXPECT_EQ(documents[1].docDate, QDate(2026, 12, 14));
    EXPECT_EQ(rule.statusText(), "Posting POS Adjustments...");
}

// None is posted with an empty or half voucher: each is left and listed.
TEST_P(AdjustmentPostingRuleTest, UnknownKindsAndMissingSetupsAreRefused)
{
    // Shares the control account of CR but has an empty write-off account, so the type is found
    // and the refusal comes from the account itself.
    testsupport::CollectionType(3, "UW", kControl).account("WriteOffAcc", "").insert(connection());
    adjustment(1, 5, {"CR", 125}, "10");
    adjustment(2, 0, {"XX", 125}, "10");
    adjustment(3, 2, {"CR", 125}, "10", {"XX", 4});
    adjustment(4, 0, {"UW", 125}, "10");
    adjustment(5, 0, {"UW", 125}, "0");
    struct Case {
        int docNo;
        const char* message;
    };
    // Document 3 has a valid first customer, so its message can only come from the type of the
    // second side.
    const Case cases[] = {
        {1, "Unknown adjustment type 5."},
        {2, "No POS accounts set up for location 3 and transaction type XX."},
        {3, "No POS accounts set up for location 3 and transaction type XX."},
        {4, "PSCOLL.WriteOffAcc is not set for transaction type UW of location 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.docNo);
        EXPECT_EQ(refusalOf(rule, 3, c.docNo), c.message);
    }
    // A line of 0 may stand on an account never set.
    EXPECT_EQ(refusalOf(rule, 3, 5), "");
}

// An adjustment the rule cannot give a voucher is listed with its reason,
// and the adjustments after it are posted in the same run, on every run.
TEST_P(AdjustmentPostingRuleTest, AnUnknownTypeIsListedAndTheLaterOnesArePosted)
{
    insertOptions();
    adjustment(1, 0, {"CR", 125}, "10");
    adjustment(2, 7, {"CR", 125}, "10");
    adjustment(3, 1, {"CR", 125}, "5");
    const QStringList listed{"These documents were left unposted:\n"
                             "POS Adjustments Doc. No. 2, Location 3: Unknown adjustment type 7."};
    EXPECT_EQ(post({&rule}), listed);
    for (const int docNo : {1, 3}) {
        SCOPED_TRACE(docNo);
        EXPECT_EQ(value("SELECT Posted FROM PSADJ WHERE DocNo = ?", {docNo}).toInt(), 1);
        // The write-off or discount line and the customer's line.
        EXPECT_EQ(voucherLines(linkOf("PSADJ", "DocNo = ?", {docNo})).size(), 2U);
    }
    EXPECT_EQ(value("SELECT Posted FROM PSADJ WHERE DocNo = 2").toInt(), 0);
    EXPECT_EQ(linkOf("PSADJ", "DocNo = 2", {}), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 2);

    adjustment(4, 0, {"CR", 125}, "1");
    // Number 2 is still unposted, so the second run meets it again and lists it in the same words,
    // then posts the new number 4.
    EXPECT_EQ(post({&rule}), listed);
    EXPECT_EQ(value("SELECT Posted FROM PSADJ WHERE DocNo = 4").toInt(), 1);
}

KESTRIX_BOTH_BACKENDS(AdjustmentPostingRuleTest);

}  // namespace adjustment_rule_test

/*
 * Checks the voucher lines that SalePostingRule makes of a sale against vouchers written out in
 * full. The fixture seeds one location with its accounts, items and a customer; a test then writes
 * sale headers and detail lines, asks the rule for a sale's lines and compares account,
 * sub-account, narration and amount. Debits are positive and credits negative, so a balanced
 * voucher adds up to zero. The options come from database tables, and the tests that change them
 * from case to case build a new rule for each case. Refused sales and the list of unposted ones
 * come last.
 */
#include "accountposting/rules/rule_lines_test.h"

#include "gl/accountposting/posting_failure.h"
#include "gl/accountposting/rules/sale_posting_rule.h"
#include "support/builders/collection_type.h"
#include "support/builders/sub_account.h"

namespace sale_rule_test {

using pos_rules_test::ExpectedLine;

// Each role has an account number of its own, so a line booked to the wrong role fails on its
// account instead of matching by chance.
constexpr const char* kCustomers = "03-001-0001";
constexpr const char* kDiscount = "06-001-0001";
constexpr const char* kPromotion = "06-001-0002";
constexpr const char* kDistributor = "06-002-0001";
constexpr const char* kMarket = "06-002-0002";
constexpr const char* kTrade = "06-002-0003";
constexpr const char* kSpecial = "06-002-0004";
constexpr const char* kBonus = "06-002-0005";
constexpr const char* kFed = "04-002-0001";
constexpr const char* kTax = "04-001-0001";
constexpr const char* kAddTax = "04-001-0002";
constexpr const char* kSales = "04-100-0001";
constexpr const char* kCost = "08-100-0001";
// Inventory accounts of segments 01 and 02 at location 1.
constexpr const char* kStock1 = "02-001-0001";
constexpr const char* kStock2 = "02-001-0002";
constexpr const char* kSales1 = "04-101-0001";
constexpr const char* kSales2 = "04-101-0002";
constexpr const char* kCost1 = "08-101-0001";
constexpr const char* kCost2 = "08-101-0002";
// An account mask with nothing filled in. It is not blank text, yet the rule must treat it as no
// account, just as it does a string of spaces.
constexpr const char* kUnset = "__-___-____";

// Location 1, type "CR" with every account set and customer 125 (Sample
// Stores); items A1 of segment 01, B1 of segment 02; item X9 is unknown.
class SalePostingRuleTest : public pos_rules_test::RuleTest<gl::accountposting::SalePostingRule> {
protected:
    void SetUp() override
    {
        RuleLinesTest::SetUp();
        // A skip or a fatal failure in the base set-up only returns from that function, so it has
        // to be asked for here, before anything is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::InventoryOptions::blank("01").salesLinkOn(1).linkOnSegment(0).noPost(0).insert(connection());
        collectionType(1, "CR", kCustomers, kSales);
        // The name is stored with a space at each end, while the expected narrations hold it
        // without them: the rule has to trim it.
        testsupport::addSubAccount(connection(), kCustomers, 125, " Sample Stores ");
        testsupport::Item("A1").seg1Id("01").insert(connection());
        testsupport::Item("B1").seg1Id("02").insert(connection());
        const char* accounts = "INSERT INTO ICACCS (LocID, SegID, AccRec, SalesAcc, COGSACC) VALUES (1, ?, ?, ?, ?)";
        run(accounts, {"01", kStock1, kSales1, kCost1});
        // The segment is padded with spaces here and not in item B1, so the voucher of a B1 line
        // comes out only if the padding does not count in the match.
        run(accounts, {"02   ", kStock2, kSales2, kCost2});
    }

    // Only the customers' and the sales account vary between the tests, because a missing one of
    // either has a refusal of its own. The other accounts are the same for every type.
    void collectionType(int locId, const char* type, const char* customers, const char* sales)
    {
        testsupport::CollectionType(locId, type, customers)
            .account("DiscAcc", kDiscount)
            .account("PromoAcc", kPromotion)
            .account("CommDistr", kDistributor)
            .account("CommMarket", kMarket)
            .account("commTrade", kTrade)
            .account("commSpecial", kSpecial)
            .account("commBonus", kBonus)
            .account("fed", kFed)
            .account("SalesACC", sales)
            .account("COGSACC", kCost)
            .insert(connection());
    }
    void options(bool salesLinkOn, bool noPost, bool taxIncluded = false)
    {
        // There is no WHERE, so every ICSETUP row present at the time is changed. A test that
        // wants a row with other options has to insert it after this call.
        run("UPDATE ICSETUP SET SalesLinkOn = ?, NoPost = ?", {salesLinkOn ? 1 : 0, noPost ? 1 : 0});
        // This adds a PSOPT row at each call and replaces none. A test that calls it again must
        // empty the table first, or the earlier tax setting stays beside the new one.
        run("INSERT INTO PSOPT (CompanyID, STaxIncl) VALUES ('01', ?)", {taxIncluded ? 1 : 0});
    }

    // The defaults make a plain sale to customer 125 at location 1, so a test names only what
    // matters to it. Amounts are text and go through dec(), which keeps values such as 12.345
    // exact; a binary floating-point number could fall on either side of the half and change the
    // rounding under test.
    struct Sale {
        int docNo;
        int customer = 125;
        const char* amount = "0";
        const char* tax = "0";
        const char* addTax = "0";
        const char* discount = "0";
        const char* promotion = "0";
        // Order matters: distributor, market, trade, special, bonus, as the INSERT in sale() takes
        // them by position.
        std::array<const char*, 5> commissions = {"0", "0", "0", "0", "0"};
        const char* fed = "0";
        const char* narration = "";
        int locId = 1;
        const char* type = "CR";
    };
    void sale(const Sale& s)
    {
        // The header's Amount is written as given and is not worked out from the detail lines, so
        // a test has to keep the two in step, or set them apart on purpose.
        run("INSERT INTO PSSALEH (LocID, DocNo, DocDate, TypeID, CustID, Narration, Amount, tax, AddTax, Disc,"
            " TotPromoAmt, CommDistrb, CommMarkt, CommTrade, CommSpecial, CommBonus, fed, AuditUser, Posted)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'seller', 0)",
            {s.locId, s.docNo, QDate(2026, 12, 14), s.type, s.customer, s.narration, dec(s.amount), dec(s.tax),
             dec(s.addTax), dec(s.discount), dec(s.promotion), dec(s.commissions[0]),
             dec(s.commissions[1]), dec(s.commissions[2]), dec(s.commissions[3]), dec(s.commissions[4]),
             dec(s.fed)});
    }
    // A line with its cost and the tax it owes kTax (and kAddTax).
    void line(int docNo, const char* item, const char* amount, const char* cost, const char* tax = "0",
              const char* addTax = nullptr, int locId = 1)
    {
        // The first tax account is kTax even when the tax is 0, which is why untaxed sales still
        // expect a kTax line of 0. Without addTax the second account stays empty and the voucher
        // has no kAddTax line.
        run("INSERT INTO PSSALED (DocNo, LocID, ItemID, Amount, CostAmt, taxacc1, taxamt1, taxacc2, taxamt2)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {docNo, locId, item, dec(amount), dec(cost), kTax, dec(tax), addTax ? kAddTax : "",
             dec(addTax ? addTax : "0")});
    }

    // The sale with every commission, and its narrations.
    void commissionedSale()
    {
        // The customer owes 1000 + 170 + 5 = 1175, less the discount of 10, the promotion of 5 and
        // commissions of 57.50, which leaves 1102.50. The deductions are debits on their own
        // accounts, so the sales line keeps the full 1000.
        sale({.docNo = 1, .amount = "1000", .tax = "170", .addTax = "5", .discount = "10", .promotion = "5",
              .commissions = {"20", "15", "12.5", "7", "3"}, .narration = " First sale "});
        line(1, "A1", "600", "400", "102", "3");
        // A cost of 250.005 lies halfway between two cents and rounds to the even one, 250.00.
        // Half-up rounding would give 250.01 on the stock line and 650.01 on the cost line.
        line(1, "B1", "400", "250.005", "68", "2");
    }
    // The customer's own line leaves the name out, while the other lines carry it. Both end with
    // the sale's narration, trimmed, on a second line.
    const QString customerLine = "Doc No. 1 LocID 1 Dt: 12/14/26\r\nFirst sale";
    const QString saleLine = "Doc No. 1 LocID 1 Sample Stores Dt: 12/14/26\r\nFirst sale";
};

TEST_P(SalePostingRuleTest, GoldenVouchers)
{
    options(true, false);
    commissionedSale();
    // A cash sale with FED of three places, and its mirror return.
    sale({.docNo = 2, .customer = 0, .amount = "100", .tax = "17", .fed = "12.345"});
    // FED of 12.345 rounds to the even cent, 12.34, so the customer's line is 100 + 17 + 12.34 =
    // 129.34. The return in sale 3 must give the same figures with the signs turned, so rounding
    // may not depend on the sign.
    line(2, "A1", "100", "60", "17");
    sale({.docNo = 3, .customer = 0, .amount = "-100", .tax = "-17", .fed = "-12.345"});
    line(3, "A1", "-100", "-60", "-17");
    // Two segments' costs rounded one by one; unknown items take no part.
    sale({.docNo = 4, .customer = 999, .amount = "30"});
    // Each cost of 10.004 is rounded to 10.00 before adding, so the cost line is 20.00; adding
    // first would give 20.008 and post 20.01. Item X9 adds nothing to stock or cost, but its 5 is
    // part of the header's 30 and so of the sales line.
    line(4, "A1", "10", "10.004");
    line(4, "B1", "15", "10.004");
    line(4, "X9", "5", "5");

    // Customer 0 is a cash sale, and the fixed words stand where the name would be. With no
    // narration the text still ends in the line break.
    const QString cash = "Doc No. 2 LocID 1 CASH SALE  Dt: 12/14/26\r\n";
    const QString cashCustomer = "Doc No. 2 LocID 1 Dt: 12/14/26\r\n";
    const QString returned = "Doc No. 3 LocID 1 CASH SALE  Dt: 12/14/26\r\n";
    const QString returnedCustomer = "Doc No. 3 LocID 1 Dt: 12/14/26\r\n";
    // Customer 999 has no sub-account. The sale is posted all the same: its customer line keeps
    // the number 999 and the usual text, and on the other lines this message replaces the whole
    // narration, document number included.
    const QString missing = "Customer not found.";
    struct Case {
        int docNo;
        std::vector<ExpectedLine> lines;
    };
    const std::vector<Case> cases = {
        {1,
         {{kCustomers, 125, customerLine, "1102.50"},
          {kDiscount, 0, saleLine, "10"},
          {kPromotion, 0, saleLine, "5"},
          {kDistributor, 0, saleLine, "20"},
          {kMarket, 0, saleLine, "15"},
          {kTrade, 0, saleLine, "12.50"},
          {kSpecial, 0, saleLine, "7"},
          {kBonus, 0, saleLine, "3"},
          {kTax, 0, saleLine, "-170"},
          {kAddTax, 0, saleLine, "-5"},
          {kSales, 0, saleLine, "-1000"},
          {kStock1, 0, saleLine, "-400"},
          {kStock2, 0, saleLine, "-250.00"},
          {kCost, 0, saleLine, "650.00"}}},
        {2,
         {{kCustomers, 0, cashCustomer, "129.34"},
          {kFed, 0, cash, "-12.34"},
          {kTax, 0, cash, "-17"},
          {kSales, 0, cash, "-100"},
          {kStock1, 0, cash, "-60"},
          {kCost, 0, cash, "60"}}},
        {3,
         {{kCustomers, 0, returnedCustomer, "-129.34"},
          {kFed, 0, returned, "12.34"},
          {kTax, 0, returned, "17"},
          {kSales, 0, returned, "100"},
          {kStock1, 0, returned, "60"},
          {kCost, 0, returned, "-60"}}},
        {4,
         {{kCustomers, 999, "Doc No. 4 LocID 1 Dt: 12/14/26\r\n", "30"},
          {kTax, 0, missing, "0"},
          {kSales, 0, missing, "-30"},
          {kStock1, 0, missing, "-10.00"},
          {kStock2, 0, missing, "-10.00"},
          {kCost, 0, missing, "20.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sale " << c.docNo);
        // The lines are compared in order: customer, deductions, FED, taxes, sales, then stock by
        // segment and the cost. A zero deduction, commission or FED has no line at all.
        expectVoucher(linesOf(rule, 1, c.docNo), c.lines);
    }
    expectTheRunWritesTheRulesLines(rule);
}

// Without SalesLinkOn each segment's sales and cost of sales follow its
// stock line on the segment's own accounts; nopost leaves the stock and
// cost lines out but keeps the sales lines.
TEST_P(SalePostingRuleTest, SegmentAccountsAndNoPost)
{
    commissionedSale();
    // The lines up to the taxes do not depend on SalesLinkOn or NoPost, so every case shares them
    // and only the tail differs.
    const std::vector<ExpectedLine> head = {
        {kCustomers, 125, customerLine, "1102.50"}, {kDiscount, 0, saleLine, "10"}, {kPromotion, 0, saleLine, "5"},
        {kDistributor, 0, saleLine, "20"},          {kMarket, 0, saleLine, "15"},   {kTrade, 0, saleLine, "12.50"},
        {kSpecial, 0, saleLine, "7"},               {kBonus, 0, saleLine, "3"},     {kTax, 0, saleLine, "-170"},
        {kAddTax, 0, saleLine, "-5"}};
    const auto with = [&](std::vector<ExpectedLine> tail) {
        std::vector<ExpectedLine> lines = head;
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    };
    struct Case {
        bool salesLinkOn;
        bool noPost;
        std::vector<ExpectedLine> lines;
    };
    // With the link off, the sales of 1000 are split by segment into 600 and 400. With the link on
    // and nopost set, one sales line of 1000 is all that follows the taxes.
    const std::vector<Case> cases = {
        {false, false,
         with({{kStock1, 0, saleLine, "-400"},
               {kSales1, 0, saleLine, "-600"},
               {kCost1, 0, saleLine, "400"},
               {kStock2, 0, saleLine, "-250.00"},
               {kSales2, 0, saleLine, "-400"},
               {kCost2, 0, saleLine, "250.00"}})},
        {false, true, with({{kSales1, 0, saleLine, "-600"}, {kSales2, 0, saleLine, "-400"}})},
        {true, true, with({{kSales, 0, saleLine, "-1000"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SalesLinkOn " << c.salesLinkOn << " nopost " << c.noPost);
        // options() adds a PSOPT row each time, so the row of the case before has to go first.
        run("DELETE FROM PSOPT");
        options(c.salesLinkOn, c.noPost);
        // The rule is built after the options are written, so nothing read for an earlier case can
        // reach this one.
        gl::accountposting::SalePostingRule fresh;
        expectVoucher(linesOf(fresh, 1, 1), c.lines);
    }
}

// Amounts of four places: the segments' sales lines add up to the sale's.
TEST_P(SalePostingRuleTest, SegmentSalesLinesAddUpToTheRoundedAmount)
{
    options(false, false);
    sale({.docNo = 8, .amount = "20.01"});
    line(8, "A1", "10.005", "5");
    line(8, "B1", "10.005", "5");
    const QString narration = "Doc No. 8 LocID 1 Sample Stores Dt: 12/14/26\r\n";
    // Rounded alone, each 10.005 would become 10.00 and the two would make 20.00, a cent short of
    // the sale's 20.01. The first segment posts 10.00 and the last takes what is left, 20.01 -
    // 10.00 = 10.01.
    expectVoucher(linesOf(rule, 1, 8), {{kCustomers, 125, "Doc No. 8 LocID 1 Dt: 12/14/26\r\n", "20.01"},
                                        {kTax, 0, narration, "0"},
                                        {kStock1, 0, narration, "-5"},
                                        {kSales1, 0, narration, "-10.00"},
                                        {kCost1, 0, narration, "5"},
                                        {kStock2, 0, narration, "-5"},
                                        {kSales2, 0, narration, "-10.01"},
                                        {kCost2, 0, narration, "5"}});
}

// The bill of tax-inclusive prices holds the tax once: the sales line is
// what is left of it once the taxes posted are out.
TEST_P(SalePostingRuleTest, PricesIncludingTaxBalance)
{
    // The 17 of tax is already within the 117. The customer owes 117 - 2 = 115 and the sales line
    // is 117 - 17 = 100, so 115 + 2 - 17 - 100 = 0. Adding the tax on top would charge it twice.
    sale({.docNo = 6, .amount = "117", .tax = "17", .discount = "2"});
    line(6, "A1", "117", "50", "17");
    struct Case {
        bool salesLinkOn;
        std::vector<ExpectedLine> lines;
    };
    const QString narration = "Doc No. 6 LocID 1 Sample Stores Dt: 12/14/26\r\n";
    const std::vector<Case> cases = {
        {true,
         {{kCustomers, 125, "Doc No. 6 LocID 1 Dt: 12/14/26\r\n", "115"},
          {kDiscount, 0, narration, "2"},
          {kTax, 0, narration, "-17"},
          {kSales, 0, narration, "-100"},
          {kStock1, 0, narration, "-50"},
          {kCost, 0, narration, "50"}}},
        {false,
         {{kCustomers, 125, "Doc No. 6 LocID 1 Dt: 12/14/26\r\n", "115"},
          {kDiscount, 0, narration, "2"},
          {kTax, 0, narration, "-17"},
          {kStock1, 0, narration, "-50"},
          {kSales1, 0, narration, "-100"},
          {kCost1, 0, narration, "50"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SalesLinkOn " << c.salesLinkOn);
        run("DELETE FROM PSOPT");
        // The last argument turns on tax-inclusive prices. The total must be the same whether the
        // 100 goes to the common sales account or to the segment's.
        options(c.salesLinkOn, false, true);
        gl::accountposting::SalePostingRule fresh;
        expectVoucher(linesOf(fresh, 1, 6), c.lines);
    }
}

// Lines rounded one by one: the customer's line is what they add up to, so
// the voucher balances; a gap that is no rounding keeps the bill.
TEST_P(SalePostingRuleTest, TheCustomersLineIsTheSumOfTheRoundedLines)
{
    options(true, false);
    // A tax and a FED of three places (the bill's 129.345 rounds to 129.35).
    sale({.docNo = 10, .customer = 0, .amount = "100", .tax = "17.005", .fed = "12.345"});
    // Unrounded, the bill is 100 + 17.005 + 12.345 = 129.35, but its lines round to 17.00 and
    // 12.34. The customer is therefore posted at 100 + 17.00 + 12.34 = 129.34; 129.35 would leave
    // the voucher a cent out.
    line(10, "A1", "100", "60", "17.005");
    sale({.docNo = 11, .customer = 0, .amount = "-100", .tax = "-17.005", .fed = "-12.345"});
    line(11, "A1", "-100", "-60", "-17.005");
    // Two tax parts, each rounded apart from the line's tax of 10.63.
    sale({.docNo = 12, .customer = 0, .amount = "62.55", .tax = "10.63"});
    // The header's 62.55 + 10.63 comes to 73.18, while the two tax lines come to 10.01 + 0.63 =
    // 10.64. The customer's line follows the lines and is 73.19.
    line(12, "A1", "62.55", "40", "10.01", "0.63");
    const QString cash = "Doc No. %1 LocID 1 CASH SALE  Dt: 12/14/26\r\n";
    const QString customer = "Doc No. %1 LocID 1 Dt: 12/14/26\r\n";
    struct Case {
        int docNo;
        std::vector<ExpectedLine> lines;
    };
    const std::vector<Case> cases = {
        {10,
         {{kCustomers, 0, customer.arg(10), "129.34"},
          {kFed, 0, cash.arg(10), "-12.34"},
          {kTax, 0, cash.arg(10), "-17.00"},
          {kSales, 0, cash.arg(10), "-100"},
          {kStock1, 0, cash.arg(10), "-60"},
          {kCost, 0, cash.arg(10), "60"}}},
        {11,
         {{kCustomers, 0, customer.arg(11), "-129.34"},
          {kFed, 0, cash.arg(11), "12.34"},
          {kTax, 0, cash.arg(11), "17.00"},
          {kSales, 0, cash.arg(11), "100"},
          {kStock1, 0, cash.arg(11), "60"},
          {kCost, 0, cash.arg(11), "-60"}}},
        {12,
         {{kCustomers, 0, customer.arg(12), "73.19"},
          {kTax, 0, cash.arg(12), "-10.01"},
          {kAddTax, 0, cash.arg(12), "-0.63"},
          {kSales, 0, cash.arg(12), "-62.55"},
          {kStock1, 0, cash.arg(12), "-40"},
          {kCost, 0, cash.arg(12), "40"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sale " << c.docNo);
        expectVoucher(linesOf(rule, 1, c.docNo), c.lines);
    }

    // A tax that no line carries is no rounding: the bill stands, and the
    // voucher is left for the run to list.
    sale({.docNo = 13, .customer = 0, .amount = "100", .tax = "17"});
    line(13, "A1", "100", "60");
    // The header charges 17 of tax, but the detail line carries none, so the lines only account
    // for 100. The customer's line stays at 117 and the voucher is out by the 17.
    const auto untaxed = linesOf(rule, 1, 13);
    ASSERT_FALSE(untaxed.empty());
    EXPECT_EQ(untaxed.front().amount, dec("117"));
    EXPECT_EQ(gl::accountposting::voucherDifference(untaxed), dec("17"));
}

// The first ICSETUP row by CompanyID, and NoPost only when it is 1, as the
// posting screen reads them.
TEST_P(SalePostingRuleTest, TheOptionsAreReadAsThePostingScreenReadsThem)
{
    options(true, false);
    // Company "00" sorts before the fixture's "01" and is inserted after options(), so the two
    // rows differ in NoPost and the number of lines tells which one was read.
    testsupport::InventoryOptions::blank("00").salesLinkOn(1).linkOnSegment(0).noPost(1).insert(connection());
    sale({.docNo = 1, .customer = 0, .amount = "10"});
    line(1, "A1", "10", "4");
    const struct {
        int noPost;
        // NoPost 1 leaves the customer, tax and sales lines, which makes 3. A value of 2 does not
        // count as set, so the stock and cost lines come too, which makes 5.
        std::size_t lines;
    } cases[] = {{1, 3}, {2, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noPost);
        run("UPDATE ICSETUP SET NoPost = ? WHERE CompanyID = '00'", {c.noPost});
        gl::accountposting::SalePostingRule fresh;
        EXPECT_EQ(linesOf(fresh, 1, 1).size(), c.lines);
    }
}

TEST_P(SalePostingRuleTest, SalesWithoutTheirAccountsAreRefused)
{
    options(true, false);
    collectionType(2, "CR", kUnset, kSales);
    collectionType(1, "BL", "           ", kSales);
    collectionType(1, "NS", kCustomers, kUnset);
    sale({.docNo = 1, .amount = "10", .locId = 2});
    sale({.docNo = 2, .amount = "10", .type = "BL"});
    sale({.docNo = 3, .amount = "10", .type = "NS"});
    sale({.docNo = 4, .amount = "10", .type = "ZZ"});
    sale({.docNo = 5, .amount = "10"});
    line(5, "A1", "10", "5", "0", nullptr);
    // Sale 5 sells only item A1, so it now finds no accounts for its segment. Sale 7 sells B1,
    // whose row stays, and gets as far as the check of the single account.
    run("DELETE FROM ICACCS WHERE SegID = '01'");
    // Accounts left unset on lines that are not zero.
    collectionType(1, "UD", kCustomers, kSales);
    run("UPDATE PSCOLL SET DiscAcc = ? WHERE TypeID = 'UD'", {kUnset});
    sale({.docNo = 6, .amount = "10", .discount = "1", .type = "UD"});
    sale({.docNo = 7, .amount = "10"});
    line(7, "B1", "10", "4");
    run("UPDATE ICACCS SET AccRec = '' WHERE LocID = 1");
    struct Case {
        int locId;
        int docNo;
        const char* message;
    };
    // The first four sales fail on the collection type itself and need no detail lines. Documents
    // 6 and 7 have their rows, but a line with an amount meets an unset account, and the message
    // names the table and column to fill in.
    const Case cases[] = {
        {2, 1, "No Account code found in transaction types."},
        {1, 2, "No Account code found in transaction types."},
        {1, 3, "Sales Account not configured for location 1"},
        {1, 4, "Transaction type ZZ has no accounts at location 1."},
        {1, 5, "No Stock Account code found for location 1"},
        {1, 6, "PSCOLL.DiscAcc is not set for transaction type UD of location 1"},
        {1, 7, "ICACCS.AccRec is not set for location 1, segment 02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.docNo);
        EXPECT_EQ(refusalOf(rule, c.locId, c.docNo), c.message);
    }
}

TEST_P(SalePostingRuleTest, SelectsEveryUnpostedSaleWithItsStamps)
{
    // The sale at location 2 has the lower number, so sorting by number alone would put it first.
    // The expected list goes by location, and leaves out sale 3, which is marked as posted.
    sale({.docNo = 2, .amount = "1"});
    sale({.docNo = 1, .amount = "1", .locId = 2});
    sale({.docNo = 3, .amount = "1"});
    run("UPDATE PSSALEH SET Posted = 1 WHERE DocNo = 3");
    const auto documents = rule.unposted(connection());
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(documents[0].locId, 1);
    EXPECT_EQ(documents[0].docNo, "2");
    EXPECT_EQ(documents[0].table, "PSSALEH");
    EXPECT_EQ(documents[0].auditUser, "seller");
    EXPECT_EQ(documents[1].locId, 2);
    EXPECT_EQ(rule.failureForm(), gl::accountposting::FailureForm::Long);
}

KESTRIX_BOTH_BACKENDS(SalePostingRuleTest);

}  // namespace sale_rule_test

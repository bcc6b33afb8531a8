/*
 * Checks which lines a receipt or return voucher gets, and in which order, as withholding,
 * included tax and cost vary. Each case writes one document numbered 1, posts it with a rule of
 * its kind and compares the amounts read back by position. A last test covers a consumption that
 * has no detail lines.
 */
#include "posting_database_test.h"

#include "gl/accountposting/rules/consumption_posting_rule.h"
#include "gl/accountposting/rules/receipt_posting_rule.h"

namespace {

using gl::accountposting::ReceiptKind;
using gl::accountposting::ReceiptPostingRule;

class ReceiptRuleTest : public StockPostingTest {
protected:
    // A document of one line in segment 01 with its tax on 02-002-0001.
    void insertDocument(ReceiptKind kind, const char* bill, const char* whtax, const char* inclTax,
                        const char* amount, const char* costAmt)
    {
        // Returns live in ICRETH and ICRETD, receipts in ICRECH and ICRECD; the detail table of
        // returns also takes a CostAmt.
        const bool isReturn = kind == ReceiptKind::Return;
        // A null whtax pointer is stored as an empty value, which lets a case tell a null column
        // from a 0.
        run(QString("INSERT INTO %1 (LocID, DocNo, DocDate, AccountID, SubAccID, BillNo, BillAmt, whtax, InclTax,"
                    " AuditUser, Posted) VALUES (3, 1, ?, '02-001-0001', 5, 'B1', ?, ?, ?, 'STORE', 0)")
                .arg(isReturn ? "ICRETH" : "ICRECH"),
            {day(), dec(bill), whtax ? db::Value(dec(whtax)) : db::Value(), dec(inclTax)});
        // The line carries a tax of 17 in every case. It is the header's InclTax that varies, so
        // the cases with 0 there show that the line's tax alone adds no voucher line.
        run(QString("INSERT INTO %1 (DocNo, LocID, ItemID, Qty, Amount, TaxAmt, TaxAmt1, TaxAcc1%2)"
                    " VALUES (1, 3, '01-01-01-0001', 1, ?, 17, 17, '02-002-0001'%3)")
                .arg(isReturn ? "ICRETD" : "ICRECD", isReturn ? ", CostAmt" : "", isReturn ? ", ?" : ""),
            isReturn ? std::vector<db::Value>{dec(amount), dec(costAmt)} : std::vector<db::Value>{dec(amount)});
    }
    std::vector<core::Decimal> postedAmounts(ReceiptKind kind)
    {
        ReceiptPostingRule rule(kind, options());
        EXPECT_EQ(post({&rule}), QStringList());
        std::vector<core::Decimal> amounts;
        const QString table = kind == ReceiptKind::Return ? "ICRETH" : "ICRECH";
        for (const PostedLine& line : voucherLines(linkOf(table, "DocNo = 1", {})))
            amounts.push_back(line.amount);
        return amounts;
    }
};

// The lines of a case sum to zero. With withholding and tax a receipt gives -113.6 - 3.4 + 100 +
// 17 = 0; a return of 117 at cost 90 gives 117 - 90 - 10 - 17 = 0, where 10 is the amount of 100
// less the cost.
TEST_P(ReceiptRuleTest, LinesFollowWithholdingIncludedTaxAndCostDifference)
{
    const struct {
        ReceiptKind kind;
        const char *bill, *whtax, *inclTax, *amount, *costAmt;
        // Expected amounts in voucher order. A cost of exactly 100 gives no difference line, but
        // 100.004 does: the difference exists before rounding and is then written as 0.
        std::vector<const char*> lines;
    } cases[] = {
        // No withholding (0 or null) and no included tax: vendor and stock only.
        {ReceiptKind::Receipt, "100", "0", "0", "100", nullptr, {"-100", "100"}},
        {ReceiptKind::Receipt, "100", nullptr, "0", "100", nullptr, {"-100", "100"}},
        {ReceiptKind::Receipt, "113.6", "3.4", "17", "100", nullptr, {"-113.6", "-3.4", "100", "17"}},
        {ReceiptKind::Return, "100", "0", "0", "100", "80", {"100", "-80", "-20"}},
        {ReceiptKind::Return, "100", "0", "0", "100", "100", {"100", "-100"}},
        {ReceiptKind::Return, "100", "0", "0", "100", "100.004", {"100", "-100", "0"}},
        {ReceiptKind::Return, "117", "0", "17", "100", "90", {"117", "-90", "-10", "-17"}},
    };
    for (const auto& expected : cases) {
        // A receipt has no cost, and a null pointer cannot be appended to a string, hence the
        // dash.
        SCOPED_TRACE(std::string(expected.bill) + " / " + (expected.costAmt ? expected.costAmt : "-"));
        // Each case reuses document number 1, so the documents of the previous case have to go
        // first. Its voucher may stay: the new header has no link and gets a voucher of its own.
        run("DELETE FROM ICRECH");
        run("DELETE FROM ICRECD");
        run("DELETE FROM ICRETH");
        run("DELETE FROM ICRETD");
        insertDocument(expected.kind, expected.bill, expected.whtax, expected.inclTax, expected.amount,
                       expected.costAmt);
        std::vector<core::Decimal> lines;
        for (const char* amount : expected.lines)
            lines.push_back(dec(amount));
        EXPECT_EQ(postedAmounts(expected.kind), lines);
    }
}

// Unlike an assembly worth zero that has no voucher yet, an empty consumption is posted, with the
// cost centre line alone and an amount of 0.
TEST_P(ReceiptRuleTest, AConsumptionWithoutLinesPostsItsZeroCostCentreLine)
{
    run("INSERT INTO ICCNSH (DocNo, DocDate, CCID, LocID, AuditUser, Posted) VALUES (5, ?, 'CC1', 3, 'STORE', 0)",
        {day()});
    gl::accountposting::ConsumptionPostingRule rule(options());
    EXPECT_EQ(post({&rule}), QStringList());
    const auto lines = voucherLines(linkOf("ICCNSH", "DocNo = 5", {}));
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].account, "06-001-0001");
    EXPECT_TRUE(lines[0].amount.isZero());
}

KESTRIX_BOTH_BACKENDS(ReceiptRuleTest);

}  // namespace

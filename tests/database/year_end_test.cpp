/*
 * Runs sp_YearEnd against a small ledger and reads back what it wrote. The fixture sets up one
 * fiscal year, a closing account and accounts in four families, and the tests add hand-made
 * vouchers in book CP. The closing shows itself in two places: a voucher in book JV dated the last
 * day of the year, and the fiscal dates in GLSetup, which move on by a year. The voucher is looked
 * up by that date, so a test must know which year the run closed.
 */
#include "support/backend_fixture.h"
#include "support/decimal_literal.h"

#include "core/error.h"
#include "database/year_end.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class YearEndTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A fatal assertion or a skip in the base class only returns from the base SetUp, so
        // without this check the inserts would still run on a database that was not made ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO GLSetup (CompanyID, ClosingAcc, FiscalStartDate, FiscalEndDate, DbID)"
            " VALUES ('C1', '02-001-0001', ?, ?, 4)",
            {QDate(2025, 7, 1), QDate(2026, 6, 30)});
        // The tests expect families 2 and 3 to be cleared and family 0 to be left alone; family 1
        // holds the closing account, which takes the difference.
        run("INSERT INTO GLSEG1 (Seg1ID, Family) VALUES ('01', 0), ('02', 1), ('03', 2), ('04', 3)");
        for (const char* account : {"01-001-0001", "02-001-0001", "03-001-0001", "03-001-0002", "04-001-0001"})
            run("INSERT INTO GLAMF (AccountID, Segment1) VALUES (?, ?)", {account, QString(account).left(2)});
    }

    // One voucher of two lines or more, numbered apart from the closing's.
    void voucher(qlonglong detId, const QDate& date, const std::vector<std::tuple<const char*, int, const char*>>& lines)
    {
        // DocNo repeats DetID, and book CP keeps these vouchers out of closingVoucher's search,
        // which looks in JV.
        run("INSERT INTO GLTRH (DetID, BookID, DocNo, DocMonth, DocDate, Posted) VALUES (?, 'CP', ?, ?, ?, 1)",
            {detId, detId, date.month(), date});
        qlonglong line = detId * 100;
        for (const auto& [account, sub, amount] : lines)
            run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Amount) VALUES (?, ?, ?, ?, ?)",
                {++line, detId, account, sub, dec(amount)});
    }

    void businessOfTheYear()
    {
        voucher(1, QDate(2025, 8, 1), {{"03-001-0001", 0, "100.25"}, {"01-001-0001", 0, "-100.25"}});
        // Sub-account 3 gives one expense account two balances, so the closing has to clear each
        // sub-account by itself.
        voucher(2, QDate(2026, 2, 1), {{"03-001-0001", 3, "40.00"}, {"04-001-0001", 0, "-300.10"},
                                       {"01-001-0001", 0, "260.10"}});
        // Outside the year, and an account of a balance-sheet family.
        voucher(3, QDate(2026, 7, 1), {{"03-001-0002", 0, "55.00"}, {"01-001-0001", 0, "-55.00"}});
    }

    // Keyed by account and sub-account, so a second line for the same pair would overwrite the
    // first; the sum check in the first test would show the lost amount.
    std::map<std::pair<QString, qlonglong>, core::Decimal> closingLines(qlonglong detId)
    {
        db::Query lines(connection(), "SELECT AccountID, SubAccID, Amount FROM GLTRD WHERE DetID = ?");
        lines.exec({detId});
        std::map<std::pair<QString, qlonglong>, core::Decimal> found;
        while (lines.next())
            found[{lines.text("AccountID"), lines.integer("SubAccID")}] = lines.decimal("Amount");
        return found;
    }

    qlonglong closingVoucher(const QDate& date)
    {
        return value("SELECT DetID FROM GLTRH WHERE BookID = 'JV' AND DocDate = ?", {date}).toLongLong();
    }
};

TEST_P(YearEndTest, ClearsExpenseAndRevenueIntoTheClosingAccountAndMovesTheYear)
{
    businessOfTheYear();
    database::sp_YearEnd(connection(), "ADMIN");

    const qlonglong detId = closingVoucher(QDate(2026, 6, 30));
    ASSERT_NE(detId, 0);
    // Each balance comes back with its sign turned. Revenue of 300.10 less expenses of 100.25 and
    // 40.00 leaves 159.85, which goes to the closing account as -159.85, a credit. The 55.00 of
    // July 2026 and account 01-001-0001 must not appear.
    const std::map<std::pair<QString, qlonglong>, core::Decimal> expected{
        {{"03-001-0001", 0}, dec("-100.25")},
        {{"03-001-0001", 3}, dec("-40.00")},
        {{"04-001-0001", 0}, dec("300.10")},
        {{"02-001-0001", 0}, dec("-159.85")},
    };
    EXPECT_EQ(closingLines(detId), expected);
    EXPECT_EQ(value("SELECT ROUND(SUM(Amount), 2) FROM GLTRD WHERE DetID = ?", {detId}).toDouble(), 0.0);
    db::Query header(connection(), "SELECT DocNo, DocMonth, Posted, AuditUser, DbID FROM GLTRH WHERE DetID = ?");
    header.exec({detId});
    ASSERT_TRUE(header.next());
    EXPECT_EQ(header.integer("DocNo"), 1);
    EXPECT_EQ(header.integer("DocMonth"), 6);
    EXPECT_EQ(header.integer("Posted"), 0);
    EXPECT_EQ(header.text("AuditUser"), "ADMIN");
    EXPECT_EQ(header.integer("DbID"), 4);
    header.readToEnd();

    db::Query setup(connection(), "SELECT FiscalStartDate, FiscalEndDate FROM GLSetup");
    setup.exec();
    ASSERT_TRUE(setup.next());
    EXPECT_EQ(setup.date("FiscalStartDate"), QDate(2026, 7, 1));
    EXPECT_EQ(setup.date("FiscalEndDate"), QDate(2027, 6, 30));
}

TEST_P(YearEndTest, ASecondRunClosesTheNextYear)
{
    // Voucher 3, dated 1 July 2026, lies outside the first run's year and is the only expense in
    // the second's. Its 55.00 has no revenue against it, so this time the closing account is
    // debited.
    businessOfTheYear();
    database::sp_YearEnd(connection(), "ADMIN");
    database::sp_YearEnd(connection(), "ADMIN");
    const std::map<std::pair<QString, qlonglong>, core::Decimal> expected{
        {{"03-001-0002", 0}, dec("-55.00")},
        {{"02-001-0001", 0}, dec("55.00")},
    };
    EXPECT_EQ(closingLines(closingVoucher(QDate(2027, 6, 30))), expected);
    EXPECT_EQ(value("SELECT FiscalEndDate FROM GLSetup").toDate(), QDate(2028, 6, 30));
}

TEST_P(YearEndTest, AYearThatNetsToNothingGetsNoVoucherButMovesOn)
{
    database::sp_YearEnd(connection(), "ADMIN");
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 0);
    EXPECT_EQ(value("SELECT FiscalStartDate FROM GLSetup").toDate(), QDate(2026, 7, 1));
}

// A year ending in February ends on the 29th in leap years, so no day
// falls between two years.
TEST_P(YearEndTest, AFebruaryYearEndKeepsTheTwentyNinth)
{
    // 2024 and 2028 are leap years. Adding a year to 28 February 2027 would give 28 February 2028
    // and leave the 29th in no year, so the last pair expects the 29th.
    run("UPDATE GLSetup SET FiscalStartDate = ?, FiscalEndDate = ?", {QDate(2023, 3, 1), QDate(2024, 2, 29)});
    const std::pair<QDate, QDate> expected[] = {{QDate(2024, 3, 1), QDate(2025, 2, 28)},
                                                {QDate(2025, 3, 1), QDate(2026, 2, 28)},
                                                {QDate(2026, 3, 1), QDate(2027, 2, 28)},
                                                {QDate(2027, 3, 1), QDate(2028, 2, 29)}};
    for (const auto& [start, end] : expected) {
        database::sp_YearEnd(connection(), "ADMIN");
        EXPECT_EQ(value("SELECT FiscalStartDate FROM GLSetup").toDate(), start);
        EXPECT_EQ(value("SELECT FiscalEndDate FROM GLSetup").toDate(), end);
    }
}

TEST_P(YearEndTest, RefusesAndChangesNothing)
{
    const struct {
        const char* what;
        const char* change;
        const char* message;
    } cases[] = {
        {"no closing account", "UPDATE GLSetup SET ClosingAcc = ''",
         "The closing account is not set in the company options."},
        {"no start date", "UPDATE GLSetup SET FiscalStartDate = NULL",
         "The fiscal year's start and end dates are not set in the company options."},
        {"no end date", "UPDATE GLSetup SET FiscalEndDate = NULL",
         "The fiscal year's start and end dates are not set in the company options."},
        {"a voucher out of balance", "UPDATE GLTRD SET Amount = 99 WHERE DetailID = 101",
         "Voucher 1 of the fiscal year is out of balance."},
    };
    businessOfTheYear();
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        run(refusal.change);
        try {
            database::sp_YearEnd(connection(), "ADMIN");
            ADD_FAILURE() << "not refused";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), refusal.message);
        }
        EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 3);
        EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE BookID = 'JV'").toInt(), 0);
        // The vouchers are entered once for all cases, so each case is undone here, whichever
        // option it changed. A leftover would make the next case fail with the wrong message.
        run("UPDATE GLSetup SET ClosingAcc = '02-001-0001', FiscalStartDate = ?, FiscalEndDate = ?",
            {QDate(2025, 7, 1), QDate(2026, 6, 30)});
        run("UPDATE GLTRD SET Amount = 100.25 WHERE DetailID = 101");
    }
}

KESTRIX_BOTH_BACKENDS(YearEndTest);

}  // namespace

/*
 * Holds the sources of the ledger's trial figures against one small ledger whose sums can be
 * checked by hand. SetUp inserts that ledger, and a test may add vouchers of its own under unused
 * DetIDs. Result rows become one text each, so a mismatch prints readable figures, and amounts are
 * written as plain decimals. The trial balance, ledger analysis and monthly trial count posted
 * vouchers only, while OutOfTrial covers unposted ones too.
 */
#include "database/trial_ledger.h"

#include "core/error.h"
#include "database/ledger_analysis.h"
#include "database/monthly_trial.h"
#include "database/trial_balance.h"
#include "support/backend_fixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class TrialSourcesTest : public testsupport::CompanyDatabaseTest {
protected:
    // The base SetUp may skip or fail without ending this function, so the ledger goes in only
    // after a check that the database is ready.
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::insertTrialLedger(connection());
    }

    // The defaults span the whole chart. An underscore leaves a position open, so "10-___-____" at
    // both ends takes in the accounts of segment 10. The sub-ledger range stays empty; tests that
    // need one set it on the result.
    static database::TrialRange range(const char* from, const char* to, const char* fromAccount = "__-___-____",
                                      const char* toAccount = "99-999-9999")
    {
        return {database::TrialRange::parseDate("@FromDate", from), database::TrialRange::parseDate("@ToDate", to),
                fromAccount, toAccount, std::nullopt};
    }

    // "code/sub opening debit credit closing" per row.
    QStringList trial(int level, int zb, const database::TrialRange& r)
    {
        QStringList texts;
        for (const auto& row : database::TrialBalance(connection(), level, zb, r))
            texts << QStringLiteral("%1/%2 %3 %4 %5 %6")
                         .arg(row.code)
                         .arg(row.subAccId)
                         .arg(row.opening.toPlainString(), row.debit.toPlainString(), row.credit.toPlainString(),
                              row.amount.toPlainString());
        return texts;
    }
};

// What zb does turns round with the level: at 1 to 3 a 1 drops the rows without figures, while at
// 8, 10 and 11 it brings them in. Level 8 splits accounts by customer, 10 keeps to the receivables
// accounts and 11 splits those.
TEST_P(TrialSourcesTest, TrialBalanceRowsPerLevel)
{
    // Segment 10 from 1 February shows how a row comes about: opening 500 from January's cash,
    // debits 300 + 100 = 400, credit 100, closing 500 + 400 - 100 = 800. The unposted 1000 and the
    // 7 of 1 March are in no row.
    const struct {
        int level;
        int zb;
        const char* from;
        const char* fromAccount;
        const char* toAccount;
        QStringList rows;
    } cases[] = {
        {1, 1, "01/02/2026", "__-___-____", "99-999-9999", {"10/0 500 400 100 800", "20/0 -500 0 300 -800"}},
        {1, 0, "01/02/2026", "__-___-____", "99-999-9999",
         {"10/0 500 400 100 800", "20/0 -500 0 300 -800", "30/0 0 0 0 0"}},
        {2, 0, "01/02/2026", "__-___-____", "99-999-9999",
         {"10-100/0 500 100 0 600", "10-200/0 0 300 100 200", "20-100/0 -500 0 300 -800", "30-100/0 0 0 0 0"}},
        {3, 1, "01/02/2026", "__-___-____", "99-999-9999",
         {"10-100-0001/0 500 100 0 600", "10-200-0001/0 0 300 100 200", "20-100-0001/0 -500 0 300 -800"}},
        {3, 0, "01/02/2026", "__-___-____", "99-999-9999",
         {"10-100-0001/0 500 100 0 600", "10-100-0002/0 0 0 0 0", "10-200-0001/0 0 300 100 200",
          "10-200-0002/0 0 0 0 0", "20-100-0001/0 -500 0 300 -800", "30-100-0001/0 0 0 0 0"}},
        // The from-date's lines move into the opening the day after.
        {3, 1, "02/02/2026", "__-___-____", "99-999-9999",
         {"10-100-0001/0 500 100 0 600", "10-200-0001/0 300 0 100 200", "20-100-0001/0 -800 0 0 -800"}},
        {3, 1, "01/02/2026", "10-___-____", "10-___-____",
         {"10-100-0001/0 500 100 0 600", "10-200-0001/0 0 300 100 200"}},
        {1, 0, "01/02/2026", "10-___-____", "10-___-____", {"10/0 500 400 100 800"}},
        {9, 0, "01/02/2026", "__-___-____", "99-999-9999",
         {"10-100-0001/0 500 100 0 600", "10-200-0001/0 0 300 100 200", "20-100-0001/0 -500 0 300 -800"}},
        {8, 0, "01/02/2026", "__-___-____", "99-999-9999",
         {"10-100-0001/0 500 100 0 600", "10-200-0001/1 0 300 0 300", "10-200-0001/2 0 0 100 -100",
          "20-100-0001/0 -500 0 300 -800"}},
        {8, 1, "01/02/2026", "10-200-0001", "10-200-0001",
         {"10-200-0001/0 0 0 0 0", "10-200-0001/1 0 300 0 300", "10-200-0001/2 0 0 100 -100",
          "10-200-0001/3 0 0 0 0"}},
        {10, 0, "01/02/2026", "__-___-____", "99-999-9999", {"10-200-0001/0 0 300 100 200"}},
        {10, 1, "01/02/2026", "__-___-____", "99-999-9999",
         {"10-200-0001/0 0 300 100 200", "10-200-0002/0 0 0 0 0"}},
        {11, 0, "01/02/2026", "__-___-____", "99-999-9999",
         {"10-200-0001/1 0 300 0 300", "10-200-0001/2 0 0 100 -100"}},
        {11, 1, "01/02/2026", "__-___-____", "99-999-9999",
         {"10-200-0001/1 0 300 0 300", "10-200-0001/2 0 0 100 -100", "10-200-0001/3 0 0 0 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "LEVEL " << c.level << " ZB " << c.zb << " from " << c.from << " "
                                        << c.fromAccount << " " << c.toAccount);
        EXPECT_EQ(trial(c.level, c.zb, range(c.from, "28/02/2026", c.fromAccount, c.toAccount)), c.rows);
    }
}

// Posting writes lines on purpose on an account or a party the chart lacks
// ("Customer not found."): each shows under its code with an empty name, so
// the totals of every level are the ledger's.
TEST_P(TrialSourcesTest, LinesOnCodesTheChartLacksCountInEveryLevel)
{
    using testsupport::insertTrialVoucher;
    // Both vouchers add up to zero, so totals over the whole ledger must stay 0. The first puts 7
    // on an account the chart lacks, the second 50 on customer 9 of a known account.
    insertTrialVoucher(connection(), 10, QDate(2026, 2, 5), true, {{"10-100-0001", 0, "-7"}, {"40-500-0001", 0, "7"}});
    insertTrialVoucher(connection(), 11, QDate(2026, 2, 6), true, {{"10-200-0001", 9, "50"}, {"20-100-0001", 0, "-50"}});
    // Customer 9 is listed at levels 8 and 11 alone, the ones with a row per customer; elsewhere
    // the 50 is summed into a row with a known name.
    const struct {
        int level;
        QStringList unknown;  // "code/sub name|party" of the rows of codes the chart lacks
    } cases[] = {
        {1, {"40/0 |"}},
        {2, {"40-500/0 |"}},
        {3, {"40-500-0001/0 |"}},
        {9, {"40-500-0001/0 |"}},
        {8, {"10-200-0001/9 Debtors|", "40-500-0001/0 |"}},
        {10, {"40-500-0001/0 |"}},
        {11, {"10-200-0001/9 Debtors|", "40-500-0001/0 |"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "LEVEL " << c.level);
        core::Decimal total;
        QStringList unknown;
        // The flag changes after level 3 because its meaning turns round, so rows without figures
        // stay out at each level.
        for (const auto& row : database::TrialBalance(connection(), c.level, c.level <= 3 ? 1 : 0,
                                                      range("01/02/2026", "28/02/2026"))) {
            total += row.amount;
            // A row with subAccId 0 has no party to name, so an empty party name counts only for
            // the others.
            if (row.name.isEmpty() || (row.subAccId != 0 && row.subAccName.isEmpty()))
                unknown << QStringLiteral("%1/%2 %3|%4").arg(row.code).arg(row.subAccId).arg(row.name, row.subAccName);
        }
        EXPECT_EQ(unknown, c.unknown);
        // The sales trials hold the customers' accounts and the unknown one.
        const char* expectedTotal = c.level == 10 ? "257" : c.level == 11 ? "257" : "0";
        // 257 is the receivables' 300 - 100 = 200, plus the new 50 and the 7 on the unknown
        // account. The other levels hold both sides of each voucher and come to 0.
        EXPECT_EQ(total, *core::Decimal::parse(expectedTotal)) << total.toPlainString().toStdString();
    }
}

TEST_P(TrialSourcesTest, ParametersOutsideTheirFormsAreRefused)
{
    // The form is dd/MM/yyyy to the letter: ISO order, missing leading zeros, a short year, a day
    // that does not exist, a trailing space and an empty text are each refused.
    for (const char* date : {"2026-02-01", "1/2/2026", "01/02/26", "31/02/2026", "01/02/2026 ", ""})
        EXPECT_THROW(database::TrialRange::parseDate("@FromDate", date), core::Error) << date;
    // The range is valid, so the refusal comes from level 4.
    EXPECT_THROW(trial(4, 0, range("01/02/2026", "28/02/2026")), core::Error);
}

TEST_P(TrialSourcesTest, LedgerAnalysisPerAccountAndSubLedger)
{
    // The sub-ledger bounds are inclusive, and lines without a party count as 0. So 0 to 0 drops
    // the customers, 1 to 1 leaves customer 1 alone, and starting on 2 February moves that
    // customer's 300 from debit to opening.
    const struct {
        const char* from;
        std::int64_t fromSub;
        std::int64_t toSub;
        QStringList rows;
    } cases[] = {
        {"01/02/2026", 0, 9999999,
         {"10-100-0001/0 Cash in hand 500 100 0 600", "10-200-0001/1 Ali Raza 0 300 0 300",
          "10-200-0001/2 Sara Khan 0 0 100 -100", "20-100-0001/0 Creditors -500 0 300 -800"}},
        {"02/02/2026", 1, 1, {"10-200-0001/1 Ali Raza 300 0 0 300"}},
        {"01/02/2026", 0, 0, {"10-100-0001/0 Cash in hand 500 100 0 600", "20-100-0001/0 Creditors -500 0 300 -800"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.fromSub << " " << c.toSub);
        database::TrialRange r = range(c.from, "28/02/2026");
        r.subLedgers = database::TrialRange::SubLedgers{c.fromSub, c.toSub};
        QStringList texts;
        for (const auto& row : database::sp_LedgerAnalysis(connection(), r))
            texts << QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                         .arg(row.accountId)
                         .arg(row.subAccId)
                         .arg(row.subAccId ? row.subAccName : row.accountName, row.opening.toPlainString(),
                              row.debit.toPlainString(), row.credit.toPlainString(), row.cl.toPlainString());
        EXPECT_EQ(texts, c.rows);
    }
}

TEST_P(TrialSourcesTest, MonthlyTrialClosesEachMonth)
{
    // Each account listed has a row for each month end in the range, even without movement, as the
    // receivables in January. The closing runs on: cash 500, then 500 + 100 = 600. Customers are
    // summed into their account, and a toSub of 0 leaves it out, since its lines all carry a
    // customer.
    const struct {
        const char* from;
        std::int64_t toSub;
        QStringList rows;
    } cases[] = {
        {"15/01/2026", 9999999,
         {"10-100-0001 31/01/2026 500 0 500", "10-100-0001 28/02/2026 100 0 600", "10-200-0001 31/01/2026 0 0 0",
          "10-200-0001 28/02/2026 300 100 200", "20-100-0001 31/01/2026 0 500 -500",
          "20-100-0001 28/02/2026 0 300 -800"}},
        // January's voucher lies before the range: it opens February.
        {"16/01/2026", 0,
         {"10-100-0001 31/01/2026 0 0 500", "10-100-0001 28/02/2026 100 0 600", "20-100-0001 31/01/2026 0 0 -500",
          "20-100-0001 28/02/2026 0 300 -800"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        database::TrialRange r = range(c.from, "28/02/2026");
        r.subLedgers = database::TrialRange::SubLedgers{0, c.toSub};
        QStringList texts;
        for (const auto& row : database::sp_MonthlyTrial(connection(), r))
            texts << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(row.accountId, row.monthEnd.toString("dd/MM/yyyy"), row.debit.toPlainString(),
                              row.credit.toPlainString(), row.closing.toPlainString());
        EXPECT_EQ(texts, c.rows);
    }
}

TEST_P(TrialSourcesTest, OutOfTrialListsEveryVoucherNotAddingUpToZero)
{
    using testsupport::insertTrialVoucher;
    // Unposted, yet it must be listed: 100 - 60 - 30 leaves 10.
    insertTrialVoucher(connection(), 6, QDate(2026, 2, 3), false,
                       {{"10-100-0001", 0, "100"}, {"20-100-0001", 0, "-60"}, {"20-100-0001", 0, "-30"}});
    insertTrialVoucher(connection(), 7, QDate(2026, 2, 3), true, {{"10-100-0001", 0, "-0.5"}});
    // Cents that a float sum would leave a trace of.
    insertTrialVoucher(connection(), 8, QDate(2026, 2, 3), true,
                       {{"10-100-0001", 0, "0.1"}, {"10-100-0001", 0, "0.2"}, {"20-100-0001", 0, "-0.3"}});
    // A voucher without lines has nothing to add up and must not be listed.
    insertTrialVoucher(connection(), 9, QDate(2026, 2, 3), true, {});

    QStringList listed;
    db::Query query(connection(), "SELECT DetID, Difference FROM OutOfTrial ORDER BY DetID");
    query.exec();
    while (query.next())
        listed << QStringLiteral("%1 %2").arg(query.integer("DetID")).arg(query.decimal("Difference").toPlainString());
    // Voucher 8 cancels out exactly and the ledger's own five vouchers balance, so just 6 and 7
    // remain.
    EXPECT_EQ(listed, QStringList({"6 10", "7 -0.5"}));
}

KESTRIX_BOTH_BACKENDS(TrialSourcesTest);

}  // namespace

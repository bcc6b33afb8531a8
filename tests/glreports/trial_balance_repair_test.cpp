/*
 * Checks that repairing an out-of-balance voucher brings its sum back to zero by changing the line
 * with the highest DetailID, and that the header stays untouched. The fixture puts two such
 * vouchers, 11 and 12, beside a balanced ledger. The tests read the list of vouchers first and
 * hand it to repairAll afterwards, so a voucher may change between the two steps. The outcome
 * counts and the stored line amounts are then compared.
 */
#include "database/trial_ledger.h"
#include "gl/gl_database_test.h"

#include "gl/reports/trial_balance_repair.h"
#include "platform/db/query.h"

#include <QStringList>

namespace {

// Out-of-balance vouchers beside the balanced ledger of February.
class TrialBalanceRepairTest : public GlDatabaseTest {
protected:
    void SetUp() override
    {
        GlDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so it has to be asked
        // for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        testsupport::insertTrialLedger(connection());
        // Lines entered in DetailID order 210, 215, 220, though written otherwise.
        run("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser, Posted)"
            " VALUES (11, 'JV', 0, 11, 2, ?, 'nadia', 1)",
            {QDate(2026, 2, 3)});
        line(11, 220, "-30");
        line(11, 210, "100");
        line(11, 215, "-60");
        // Also 10 over, as 100 - 90 + 0. The zero line is the last one and takes the difference.
        testsupport::insertTrialVoucher(connection(), 12, QDate(2026, 2, 4), false,
                                        {{"10-100-0001", 0, "100"}, {"20-100-0001", 0, "-90"}, {"20-100-0001", 0, "0"}});
    }

    void line(long long detId, long long detailId, const char* amount)
    {
        run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Amount) VALUES (?, ?, '10-100-0001', 0, ?)",
            {detailId, detId, *core::Decimal::parse(amount)});
    }

    // Each line of a voucher, by DetailID.
    QStringList lines(long long detId)
    {
        QStringList amounts;
        // The order matters: voucher 11 was inserted out of sequence, and the expected lists are
        // compared position by position.
        db::Query query(connection(), "SELECT Amount FROM GLTRD WHERE DetID = ? ORDER BY DetailID");
        query.exec({detId});
        while (query.next())
            amounts << query.decimal("Amount").toPlainString();
        return amounts;
    }
};

TEST_P(TrialBalanceRepairTest, TheLastLineTakesWhatTheVoucherLacks)
{
    const gl::OutOfBalanceRepair repair(connection());
    const std::vector<std::int64_t> listed = repair.listed();
    EXPECT_EQ(listed, (std::vector<std::int64_t>{11, 12}));

    const gl::OutOfBalanceRepair::Outcome outcome = repair.repairAll(listed);
    EXPECT_EQ(outcome.repaired, 2);
    EXPECT_EQ(outcome.left, 0);
    // The last line moves by the negated sum: -30 - 10 = -40 for voucher 11, and 0 - 10 = -10 for
    // voucher 12.
    EXPECT_EQ(lines(11), QStringList({"100", "-60", "-40"}));
    EXPECT_EQ(lines(12), QStringList({"100", "-90", "-10"}));
    EXPECT_TRUE(repair.listed().empty());
    // The headers stay as they were.
    EXPECT_EQ(value("SELECT AuditUser FROM GLTRH WHERE DetID = 11").toString(), "nadia");
    EXPECT_EQ(value("SELECT Posted FROM GLTRH WHERE DetID = 12").toInt(), 0);
    // A second visit finds it balanced and writes nothing.
    EXPECT_EQ(repair.repair(11), gl::OutOfBalanceRepair::Visit::Balanced);
}

TEST_P(TrialBalanceRepairTest, AVoucherWithoutLinesOrBalancedMeanwhileIsLeftAlone)
{
    const gl::OutOfBalanceRepair repair(connection());
    const std::vector<std::int64_t> listed = repair.listed();
    // Another workstation balances one voucher after the list was read.
    const std::unique_ptr<db::Connection> other = connection().second();
    // The list still names 12, but its lines now add up to 100 - 90 - 10 = 0, so it must count
    // neither as repaired nor as left.
    db::execute(*other, "UPDATE GLTRD SET Amount = ? WHERE DetID = 12 AND Amount = 0", {core::Decimal(-10)});

    const gl::OutOfBalanceRepair::Outcome outcome = repair.repairAll(listed);
    EXPECT_EQ(outcome.repaired, 1);
    EXPECT_EQ(outcome.left, 0);
    EXPECT_EQ(lines(12), QStringList({"100", "-90", "-10"}));
    // An id without lines has nothing to add up and counts as balanced.
    EXPECT_EQ(repair.repair(999), gl::OutOfBalanceRepair::Visit::Balanced);
}

TEST_P(TrialBalanceRepairTest, AVoucherThatCannotBeWrittenIsLeftAsItWasAndCounted)
{
    // The trigger refuses updates to the lines of voucher 11 alone. SQLite can raise the error in
    // the trigger body, while the other backend needs a function for it.
    if (backend() == db::Backend::SQLite) {
        run("CREATE TRIGGER RefuseVoucher11 BEFORE UPDATE ON GLTRD WHEN OLD.DetID = 11"
            " BEGIN SELECT RAISE(ABORT, 'locked'); END");
    } else {
        run("CREATE FUNCTION RefuseVoucher11() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'locked'; END $$"
            " LANGUAGE plpgsql");
        run("CREATE TRIGGER RefuseVoucher11 BEFORE UPDATE ON GLTRD FOR EACH ROW WHEN (OLD.DetID = 11)"
            " EXECUTE FUNCTION RefuseVoucher11()");
    }
    const gl::OutOfBalanceRepair repair(connection());
    const gl::OutOfBalanceRepair::Outcome outcome = repair.repairAll(repair.listed());
    EXPECT_EQ(outcome.repaired, 1);
    EXPECT_EQ(outcome.left, 1);
    // The refused voucher keeps its amounts and does not end the run, for voucher 12 after it is
    // still repaired.
    EXPECT_EQ(lines(11), QStringList({"100", "-60", "-30"}));
    EXPECT_EQ(lines(12), QStringList({"100", "-90", "-10"}));
}

KESTRIX_BOTH_BACKENDS(TrialBalanceRepairTest);

}  // namespace

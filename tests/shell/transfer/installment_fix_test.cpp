/*
 * Runs the instalment repair on a small ledger and checks how a receipt is spread over a plan's
 * instalments and what becomes of the log trigger on PSINSTLD meanwhile. SetUp stores the sales,
 * the plans and one receipt. The trigger tests create the log tables first, then the trigger, and
 * compare its definition from before the repair with the one found afterwards.
 */
#include "database/customer_ledger.h"

#include "core/error.h"
#include "database/catalogue.h"
#include "database/change_log.h"
#include "platform/db/query.h"
#include "shell/transfer/instalment_repair/installment_fix.h"

#include <gtest/gtest.h>

namespace {

// Two customers with a plan each, one paid in part.
class InstallmentFixTest : public testsupport::CustomerLedgerTest {
protected:
    void SetUp() override
    {
        CustomerLedgerTest::SetUp();
        // A skip or fatal failure in the base SetUp ends just that function, so it has to be
        // checked here before rows are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        sale(1, 20, "HP", 3, "1000");
        plan(1, 20, "HP", 3, {.bill = "1000", .advance = "0", .hire = "0"});
        instalment(1, 20, 1, QDate(2026, 2, 1), "500");
        instalment(1, 20, 2, QDate(2026, 3, 1), "500");
        // 600 is more than one instalment of 500: the first takes 500, the second the remaining
        // 100.
        receipt(1, 1, "HP", 3, {.total = "600", .saleNo = 20, .date = QDate(2026, 1, 9)});
        sale(2, 21, "HP", 4, "300");
        plan(2, 21, "HP", 4, {.bill = "300", .advance = "0", .hire = "0"});
        instalment(2, 21, 1, QDate(2026, 2, 1), "300");
    }

    QString received() { return value("SELECT SUM(RecAmt) FROM PSINSTLD").toString(); }
    QString triggerText()
    {
        // A missing trigger reads as an empty string, which the failure test relies on.
        return database::catalogue::triggerDefinition(connection(), "PSINSTLD_update_log").value_or(QString());
    }
};

TEST_P(InstallmentFixTest, RepairsEveryCustomerAndPutsTheLogTriggerBackAsItWas)
{
    database::changelog::createLogTables(connection());
    database::changelog::createLogTriggers(connection(), "PSINSTLD", "5");
    const QString before = triggerText();
    std::vector<std::pair<int, int>> steps;
    shell::transfer::fixInstallments(connection(), [&](int done, int total) { steps.emplace_back(done, total); });
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(value("SELECT RecAmt FROM PSINSTLD WHERE DocID = 20 AND InsNo = 2").toDouble(), 100.0);
    EXPECT_EQ(triggerText(), before);
    // The repair's own updates were not logged; later ones are.
    EXPECT_EQ(value("SELECT COUNT(*) FROM xMasterLog WHERE TranType = 3").toInt(), 0);
    // Sale 21 has a single instalment, so one row is logged; its LocID 5 is the value the trigger
    // was first made with.
    run("UPDATE PSINSTLD SET RecAmt = 0 WHERE DocID = 21");
    EXPECT_EQ(value("SELECT LocID FROM xMasterLog WHERE TranType = 3").toInt(), 5);
}

TEST_P(InstallmentFixTest, MakesNoTriggerWhereThereWasNone)
{
    shell::transfer::fixInstallments(connection());
    EXPECT_EQ(value("SELECT RecAmt FROM PSINSTLD WHERE DocID = 20 AND InsNo = 1").toDouble(), 500.0);
    EXPECT_FALSE(database::catalogue::hasTrigger(connection(), "PSINSTLD_update_log"));
    run("UPDATE PSINSTLD SET RecAmt = 0");
}

TEST_P(InstallmentFixTest, AFailureMidwayPutsTheTriggerBackBeforeItIsReported)
{
    database::changelog::createLogTables(connection());
    database::changelog::createLogTriggers(connection(), "PSINSTLD", "5");
    const QString before = triggerText();
    EXPECT_THROW(shell::transfer::fixInstallments(connection(),
                                                  [&](int, int) {
                                                      // The trigger is already gone when progress is
                                                      // reported; the throw then ends the repair at its
                                                      // first report.
                                                      EXPECT_TRUE(triggerText().isEmpty());
                                                      throw core::Error("lost the connection");
                                                  }),
                 core::Error);
    EXPECT_EQ(triggerText(), before);
}

KESTRIX_BOTH_BACKENDS(InstallmentFixTest);

}  // namespace

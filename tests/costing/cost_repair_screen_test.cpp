/*
 * Drives the cost repair screen inside its host window, with a database behind it. The fixture
 * stores the company options and then opens the screen; the tests work the controls by name and
 * read back their state, the recorded prompts and the stored costs. A run goes on after the click
 * that starts it has returned, so the tests wait for conditions before they check results. They
 * cover the opening state, a stop in mid-run and a run that fails.
 */
#include "support/builders/company_options.h"
#include "support/ledger_documents.h"
#include "support/hosted_screen.h"
#include "support/settings_database_test.h"
#include "support/widget_driver.h"

#include "costing/repair/cost_repair_screen.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "widgets/date_picker.h"
#include "widgets/host_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using costing::CostRepairScreen;
using testsupport::LedgerDocuments;

// Lies inside the fiscal year 2024 set up below, so the default date filter takes in documents of
// this day.
const QDate kRepairDay(2024, 4, 1);

class CostRepairScreenTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be
        // checked here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The options go in first because the screen takes its opening dates from the fiscal year.
        testsupport::CompanyOptions()
            .companyName("Kestrel Traders")
            .closingAccount("30-100-0001")
            .fiscalYear(QDate(2024, 1, 1), QDate(2024, 12, 31))
            .dbId(7)
            .insert(connection());
        screen_ = qobject_cast<CostRepairScreen*>(
            testsupport::openHostedScreen(host_, "qvucost.ctlupdatecost", "COST REPAIR", connection(), {}));
        ASSERT_NE(screen_, nullptr);
    }

    void TearDown() override
    {
        // The window goes before the base class tears down, since its screen was opened on that
        // connection. Where a test has already seen the window close itself, the QPointer is null
        // and the delete does nothing.
        delete host_;
        SettingsDatabaseTest::TearDown();
    }

    Decimal consumptionCost(std::int64_t line)
    {
        db::Query query(connection(), "SELECT Cost FROM ICCNSD WHERE DetID = ?");
        query.exec({line});
        // -1 stands for a missing row and cannot be mistaken for one of the costs the tests
        // expect.
        return query.next() ? query.decimal("Cost") : Decimal(-1);
    }

    QPointer<widgets::HostWindow> host_;
    CostRepairScreen* screen_ = nullptr;
};

TEST_P(CostRepairScreenTest, OpensWithTheFiscalYearTheWholeItemRangeAndEveryKind)
{
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join("\n").toStdString();
    EXPECT_EQ(screen_->fraFilter->title(), "Cost Adjustment Repair Filter");
    EXPECT_EQ(screen_->dtpFromDate->date(), QDate(2024, 1, 1));
    EXPECT_EQ(screen_->dtpToDate->date(), QDate(2024, 12, 31));
    EXPECT_EQ(screen_->txtFromItemID->text(), "");
    EXPECT_EQ(screen_->txtToItemID->text(), "99-99-99-9999");
    // In a Qt caption && shows as one ampersand; a single one would mark a shortcut key.
    const struct {
        QCheckBox* box;
        const char* caption;
    } kinds[] = {{screen_->chkTr, "Transfer"}, {screen_->chkCns, "Consumptions"},
                 {screen_->chkSales, "Sales && Sales Returns"}, {screen_->chkPR, "Purchsae Returns"},
                 {screen_->chkAsmb, "Assemblies"}};
    for (const auto& kind : kinds) {
        EXPECT_EQ(kind.box->text(), kind.caption);
        EXPECT_TRUE(kind.box->isChecked()) << kind.caption;
    }
    EXPECT_FALSE(screen_->lblStatus->isVisible());
    EXPECT_FALSE(screen_->pbar->isVisible());
}

TEST_P(CostRepairScreenTest, CloseDuringARunStopsItAfterTheCurrentItemThenCloses)
{
    LedgerDocuments d(connection());
    d.receipt(1, 1, kRepairDay, "01-01-01-0001", Decimal(10), Decimal(1), Decimal(5));
    d.receipt(1, 2, kRepairDay, "01-01-01-0002", Decimal(10), Decimal(1), Decimal(5));
    const auto first = d.consumption(1, 1, kRepairDay, "01-01-01-0001", Decimal(1), Decimal(1), Decimal(1));
    const auto second = d.consumption(1, 2, kRepairDay, "01-01-01-0002", Decimal(1), Decimal(1), Decimal(1));

    // Another workstation holds the first item's line until the test lets go.
    auto other = connection().second();
    // The uncommitted update keeps the row locked, so the run blocks on the first item and the
    // test gets time to cancel and close. The pointer keeps the transaction open until the commit
    // further down.
    auto holding = std::make_unique<db::Transaction>(*other);
    db::execute(*other, "UPDATE ICCNSD SET Bags = 1 WHERE DetID = ?", {first});

    uidriver::type(host_, "txtLocID", "1");
    uidriver::click(host_, "cmdProcess");
    EXPECT_TRUE(screen_->isRunning());
    EXPECT_FALSE(screen_->fraFilter->isEnabled());
    EXPECT_FALSE(screen_->cmdProcess->isEnabled());
    EXPECT_TRUE(screen_->lblStatus->isVisible());
    // A cancel that lands before the first item has begun could end the run with nothing repaired,
    // and the cost of 5 expected below would not appear.
    ASSERT_TRUE(uidriver::waitUntil([&] { return screen_->lblStatus->text().contains("[01-01-01-0001]"); },
                                    "the first item to start"));

    uidriver::click(host_, "cmdCancel");
    EXPECT_EQ(screen_->lblStatus->text(), "Stopping after the current item ...");
    host_->close();
    // Closing during a run must not destroy the window; it goes only after the run has ended.
    EXPECT_FALSE(host_.isNull());

    // Ending the transaction frees the row, and the blocked item can finish.
    holding->commit();
    EXPECT_TRUE(uidriver::waitUntil([&] { return host_.isNull(); }, "the window to close", 20000));
    // The first item was completed and takes the 5 of its receipt, while the second keeps its
    // entered 1 because the stop came between them.
    EXPECT_EQ(consumptionCost(first), Decimal(5));
    EXPECT_EQ(consumptionCost(second), Decimal(1));
    EXPECT_TRUE(prompts().messages().isEmpty()) << prompts().messages().join("\n").toStdString();
}

TEST_P(CostRepairScreenTest, AFailedRunIsShownAndTheFiltersComeBack)
{
    // With these views gone the run fails in the database, which is the error the prompt has to
    // report.
    run("DROP VIEW CurrentStock");
    run("DROP VIEW iclotlist");  // the serial numbers stand on the ledger
    run("DROP VIEW ICLEDG");
    uidriver::click(host_, "cmdProcess");
    ASSERT_TRUE(uidriver::waitUntil([&] { return !screen_->isRunning(); }, "the run to end", 20000));
    // ASSERT and not EXPECT, since the next lines index the first call.
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].title, "Cost Repair...");
    EXPECT_EQ(prompts().calls()[0].icon, platform::MessageIcon::Critical);
    // The controls locked for the run have to be usable again after a failure, so that another run
    // can be started.
    EXPECT_TRUE(screen_->fraFilter->isEnabled());
    EXPECT_TRUE(screen_->cmdProcess->isEnabled());
}

// TEST_P bodies run only for instantiated parameters, so without this line none of the screen
// tests above would run.
KESTRIX_BOTH_BACKENDS(CostRepairScreenTest);

}  // namespace

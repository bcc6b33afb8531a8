/*
 * Previews the promise report for May 2026 and checks the texts it prints. The fixture stores a
 * company, a customer, two promises and one payment; the test works out the promise status first,
 * then renders the launch and searches the resulting texts.
 */
#include "support/report_previews.h"
#include "support/settings_database_test.h"

#include "database/promise_status.h"
#include "shell/forms/promises/promise_report.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class PromiseReportTest : public testsupport::SettingsDatabaseTest {
protected:
    void SetUp() override
    {
        SettingsDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setMachineValue("Reports", QCoreApplication::applicationDirPath() + "/reports");
        run("INSERT INTO GLSetup (CompanyID, CompanyName, DbID) VALUES ('C01', 'Kestrel Traders', 1)");
        run("INSERT INTO PSCOLL (LocID, TypeID, AccountID) VALUES (2, 'HP', '03-001-0001')");
        run("INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName) VALUES ('03-001-0001', 11, 'Nadia Karim')");
        // Both promises are dated 1 May, but the second falls due on 1 September, so its absence
        // from the report shows that the period is matched with PromDate and not with docdate.
        run("INSERT INTO PSCUSP (LocID, DocID, docdate, CustLocID, TypeID, CustID, DueBal, PromDate, Descp) VALUES "
            "(1, 1, ?, 2, 'HP', 11, 1500, ?, 'after harvest'), (1, 2, ?, 2, 'HP', 11, 10, ?, 'outside')",
            {QDate(2026, 5, 1), QDate(2026, 5, 8), QDate(2026, 5, 1), QDate(2026, 9, 1)});
        run("INSERT INTO PSPYRECH (RecID, LocID, DocDate, CustLocID, TypeID, CustID, TotalAmt, Status) "
            "VALUES (1, 2, ?, 2, 'HP', 11, 250, 1)",
            {QDate(2026, 5, 3)});
    }

    void TearDown() override
    {
        // The previews are released before the base class takes its setup down; left to the
        // destructor, they would go after the base TearDown.
        previews_.reset();
        SettingsDatabaseTest::TearDown();
    }

    std::unique_ptr<testsupport::ReportPreviews> previews_ = std::make_unique<testsupport::ReportPreviews>();
};

TEST_P(PromiseReportTest, ListsThePromisesDueInThePeriodWithWhatWasPaid)
{
    const auto launch = shell::forms::promiseReportLaunch(QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_EQ(launch.reportSource, "PSCUSP.rpt");
    EXPECT_EQ(testsupport::launchParameters(launch), (QStringList{"FROMDATE=05/01/2026:QString", "TODATE=05/31/2026:QString"}));
    // The status is worked out as of 20 May, after the due date of 8 May and the payment of 3 May.
    // The payment of 250 is enough for "Kept" against a balance of 1500.
    database::sp_PromiseStatus(connection(), QDate(2026, 5, 20));
    const QStringList texts = previews_->preview(connection(), launch);
    const QString shown = texts.join('|');
    EXPECT_EQ(prompts().messages().join(";").toStdString(), "");
    EXPECT_TRUE(texts.contains("Kestrel Traders")) << shown.toStdString();
    EXPECT_TRUE(texts.contains("Nadia Karim")) << shown.toStdString();
    EXPECT_TRUE(texts.contains("1,500.00")) << shown.toStdString();
    // QStringList::contains compares whole entries, so a longer amount that ends in 250.00 would
    // not match.
    EXPECT_TRUE(texts.contains("250.00")) << shown.toStdString();
    EXPECT_TRUE(texts.contains("Kept")) << shown.toStdString();
    EXPECT_FALSE(texts.contains("outside")) << shown.toStdString();
}

KESTRIX_BOTH_BACKENDS(PromiseReportTest);

}  // namespace

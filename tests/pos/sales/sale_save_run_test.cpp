/*
 * Checks the run around a save: it saves the sale, offers Retry or Cancel when that fails, and
 * prints the receipt's slip once the save has gone through. The fixture points the slip printer at
 * a text file and the prompts are scripted, so a test can read both what was printed and what the
 * user was asked. A cancelled run returns no result.
 */
#include "sale_store_fixture.h"

#include "pos/sales/sale_save_run.h"

#include <QFile>

namespace {

using platform::MessageAnswer;

class SaleSaveRunTest : public SaleStoreTest {
protected:
    void SetUp() override
    {
        SaleStoreTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setUserValue("SlipPrinter", "1");
        setUserValue("SalePrinter", path("slip.txt"));
    }
    std::optional<pos::SaleSaveResult> runSave(const pos::SaleDocument& document, costing::ItemCost& cost)
    {
        // The request holds only a pointer to the document, which must therefore outlive the call.
        const pos::SaleSaveRequest request{&document, cash("1000"), false, false, "ayesha"};
        return pos::runSaleSave(*saving_, cost, request, {"1", "0", ""}, "Sale Entry");
    }
    // A file that was never written reads as an empty string, so an empty slip means nothing was
    // printed.
    QString slip() const
    {
        QFile file(path("slip.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
};

TEST_P(SaleSaveRunTest, TheSlipOfACommittedReceiptIsPrinted)
{
    const auto result = runSave(cashSale("1000"), itemCost_);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->recId, 1);
    EXPECT_TRUE(slip().contains("Temp ID : 1\r\n")) << slip().toStdString();
    EXPECT_TRUE(prompts().calls().isEmpty());
}

TEST_P(SaleSaveRunTest, RetryRunsTheWholeSaveAgainAndCancelLeavesNothing)
{
    // This costing object has no connection, so the save fails each time. The first failure is
    // answered with Retry and the second with Cancel; the two prompts show that the save really
    // ran again.
    costing::ItemCost unconnected;
    prompts().answer(MessageAnswer::Retry).answer(MessageAnswer::Cancel);
    EXPECT_FALSE(runSave(cashSale("1000"), unconnected));
    ASSERT_EQ(prompts().calls().size(), 2);
    EXPECT_EQ(prompts().calls().at(0).title, "Sale Entry");
    EXPECT_EQ(prompts().calls().at(0).buttons, platform::MessageButtons::RetryCancel);
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSSALEH").toInt(), 0);
    EXPECT_EQ(slip(), "");

}

// Answers Retry once the cause of the failure is mended, as a user would.
class MendingPrompts : public platform::ScriptedPrompts {
public:
    explicit MendingPrompts(std::function<void()> mend) : mend_(std::move(mend)) {}
    platform::MessageAnswer showMessage(const QString& text, const QString& title, platform::MessageIcon icon,
                                        platform::MessageButtons buttons, int defaultButton) override
    {
        // The mending comes first, so the cause is gone by the time Retry starts the save again.
        // The answer is queued just before the base class takes it.
        mend_();
        answer(MessageAnswer::Retry);
        return ScriptedPrompts::showMessage(text, title, icon, buttons, defaultButton);
    }

private:
    std::function<void()> mend_;
};

TEST_P(SaleSaveRunTest, ARetryAfterTheFaultIsMendedSavesTheWholeSale)
{
    // Without this table the receipt's details cannot be written, so the first attempt fails.
    run("ALTER TABLE PSPYRECD RENAME TO PSPYRECDGONE");
    platform::ScopedPrompts<MendingPrompts> mending([this] { run("ALTER TABLE PSPYRECDGONE RENAME TO PSPYRECD"); });
    const auto result = runSave(cashSale("1000"), itemCost_);
    ASSERT_TRUE(result);
    EXPECT_EQ(mending->calls().size(), 1);
    // The sale still gets number 1 and has one detail row, so the failed attempt left nothing
    // behind.
    EXPECT_EQ(result->docNo, 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSSALED").toInt(), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM PSPYRECD").toInt(), 1);
    EXPECT_TRUE(slip().contains("Temp ID : 1\r\n"));
}

KESTRIX_BOTH_BACKENDS(SaleSaveRunTest);

}  // namespace

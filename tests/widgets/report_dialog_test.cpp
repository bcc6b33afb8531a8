/*
 * Checks the frame shared by report dialogs: its least size inside a host window, the message
 * shown when printing fails, and the Close button. A small subclass opens up trapPrint, and
 * scripted prompts record the message in place of a box.
 */
#include "support/widget_driver.h"

#include "core/error.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "widgets/host_window.h"
#include "widgets/report_dialog.h"
#include "widgets/twips.h"

#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Has a design size of 2880 by 1440 twips, which is 2 by 1 inches, and makes trapPrint callable
// from the tests.
class FrameDialog : public widgets::ReportDialog {
public:
    FrameDialog() : ReportDialog(2880, 1440) {}
    using ReportDialog::trapPrint;
};

TEST(ReportDialogFrame, NeverSmallerThanItsDesignSize)
{
    widgets::HostWindow host;
    host.setWindowTitle("GENERAL LEDGER");
    auto* dialog = new FrameDialog;
    host.setControl(dialog);
    ASSERT_TRUE(uidriver::showActive(host));
    const QSize design = widgets::DesignUnits(dialog).size(2880, 1440);
    EXPECT_EQ(dialog->size(), design);
    // Narrower and taller at once: the width stays at the design while the height takes its extra
    // 30 pixels.
    host.resize(design.width() - 20, design.height() + 30);
    ASSERT_TRUE(uidriver::waitUntil([&] { return dialog->size() == QSize(design.width(), design.height() + 30); },
                                    "the taller dialog"));
    host.resize(design.width() + 40, design.height() + 40);
    ASSERT_TRUE(uidriver::waitUntil([&] { return dialog->size() == design + QSize(40, 40); }, "the larger dialog"));
}

TEST(ReportDialogFrame, PrintShowsAnErrorUnderTheHostCaptionAndCloseUnloadsTheHost)
{
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
    prompts->answer(platform::MessageAnswer::Ok);
    auto* host = new QWidget;
    // Closing then also deletes the window, which the null pointer at the end relies on. The host
    // is a plain widget here, so the dialog must manage without a HostWindow.
    host->setAttribute(Qt::WA_DeleteOnClose);
    host->setWindowTitle("DAILY TRANSACTIONS");
    auto* dialog = new FrameDialog;
    dialog->setParent(host);
    host->show();
    // The error must be caught inside trapPrint. Only its description is shown, without the number
    // 6.
    dialog->trapPrint([] { throw core::Error("Overflow", 6); });
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls().front().text, "Overflow");
    EXPECT_EQ(prompts->calls().front().title, "DAILY TRANSACTIONS");
    EXPECT_EQ(prompts->calls().front().icon, platform::MessageIcon::Critical);
    const QPointer<QWidget> open(host);
    uidriver::click(dialog->cmdClose);
    EXPECT_TRUE(uidriver::waitUntil([&] { return open.isNull(); }, "the host to close"));
}

}  // namespace

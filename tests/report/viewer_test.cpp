/*
 * Opens reports in the viewer window through VReport and checks the texts it shows, its menu, and
 * how it answers to the zoom box, user settings, resizing and PDF export. The fixture seeds three
 * objects and five rights rows, and the expected texts and counts follow from them. open() runs
 * one preview and hands back the window, which outlives the wrapper and is deleted in the base
 * fixture's TearDown. One test prints rows given by the caller instead, and the last two drive the
 * page setup dialog without a database.
 */
#include "wrapper_fixture.h"

#include "common/report_wrapper/page_setup_dialog.h"
#include "common/report_wrapper/report_page_view.h"
#include "common/report_wrapper/report_viewer.h"
#include "common/report_wrapper/vreport.h"
#include "platform/settings/app_settings.h"
#include "report/engine/query_rows.h"
#include "report/engine/report_document.h"
#include "report/model/page_setup.h"

#include "qt_print.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace report {
namespace {

using common::PageSetupDialog;
using common::ReportViewer;
using common::VReport;

class Viewer : public test::WrapperTest {
protected:
    void SetUp() override
    {
        WrapperTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it is
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        db::Query object(connection(), QStringLiteral("INSERT INTO Objects (ObjSName, ObjName, ModuleName, SubMenu) "
                                                      "VALUES (?, ?, ?, ?)"));
        object.exec({"mnuVoucher", "Journal Voucher", "General Ledger", "Transactions"});
        const auto voucher = object.lastInsertId();
        object.exec({"mnuLedger", "Ledger", "General Ledger", "Reports"});
        const auto ledger = object.lastInsertId();
        object.exec({"mnuReceipt", "Goods Receipt", "Inventory", "Transactions"});
        const auto receipt = object.lastInsertId();
        db::Query grant(connection(), QStringLiteral("INSERT INTO UserAuth (UserID, ObjID, Rights) VALUES (?, ?, ?)"));
        // Four rows carry a right of 1, which gives the 4 at the end of the report by object. ALI
        // holds two objects of one module and BINA one in each of two modules. CHEN's right of 0
        // must leave no trace.
        grant.exec({"ALI", voucher, 1});
        grant.exec({"ALI", ledger, 1});
        grant.exec({"BINA", voucher, 1});
        grant.exec({"BINA", receipt, 1});
        grant.exec({"CHEN", receipt, 0});
    }

    // Returns null when the preview fails, as then no window is made. The caller does not own the
    // window: deleting it is left to TearDown.
    ReportViewer* open(const char* file)
    {
        auto r = std::make_unique<VReport>();
        r->setConnection(connection());
        r->setReportSource(QString::fromLatin1(file));
        r->preview();
        return r->viewer();
    }

    static void activate(ReportViewer* v)
    {
        // sendEvent runs the handler before it returns, so the result can be checked at once and
        // does not depend on the desktop giving the window focus.
        QEvent event(QEvent::WindowActivate);
        QCoreApplication::sendEvent(v, &event);
    }
};

TEST_P(Viewer, RightsByObjectListsHoldersOfEachObject)
{
    ReportViewer* v = open("userrights.rpt");
    ASSERT_TRUE(v);
    const QStringList texts = v->pageView()->document()->allTexts();
    // The Users counts 1, 2 and 1 add up to the 4 at the end. Ledger stands before Journal Voucher
    // although it was inserted after it, so the list does not follow insertion order.
    const QStringList expected = {"Kestrix Traders", "User Rights by Object",
                                  "General Ledger",
                                  "Ledger", "Reports", "ALI", "Users:", "1",
                                  "Journal Voucher", "Transactions", "ALI", "BINA", "Users:", "2",
                                  "Inventory",
                                  "Goods Receipt", "Transactions", "BINA", "Users:", "1",
                                  "Rights granted:", "4", "Page 1 of 1"};
    EXPECT_EQ(texts, expected);
}

TEST_P(Viewer, RightsByUserListsEachUsersObjects)
{
    ReportViewer* v = open("rightsbyuser.rpt");
    ASSERT_TRUE(v);
    const QStringList texts = v->pageView()->document()->allTexts();
    const QStringList expected = {"Kestrix Traders", "User Rights by User",
                                  "User:", "ALI", "General Ledger", "Reports", "Ledger", "Transactions",
                                  "Journal Voucher", "Rights:", "2",
                                  "User:", "BINA", "General Ledger", "Transactions", "Journal Voucher",
                                  "Inventory", "Transactions", "Goods Receipt", "Rights:", "2",
                                  "Page 1 of 1"};
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(texts.contains(QStringLiteral("CHEN"))) << "a right of 0 is not granted";
}

TEST_P(Viewer, MenuHoldsTheCommandsInOrder)
{
    ReportViewer* v = open("userrights.rpt");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->objectName(), QStringLiteral("frmReport"));
    QStringList names;
    // Flattening an action to name:text:shortcut lets one comparison cover order, separators and
    // keys. Without a shortcut a colon is left at the end, as in mnuRefresh:&Refresh:.
    for (QAction* a : v->reportMenu()->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u':' + a->text() + u':'
                                                                   + a->shortcut().toString());
    EXPECT_EQ(names, QStringList({"mnuRefresh:&Refresh:", "-", "mnuPageSetup:Page Setup:",
                                  "mnuPrinter:Printer Selection:", "mnuPrint:Print:Ctrl+P", "-",
                                  "mnuClose:Close:Ctrl+W"}));
    EXPECT_EQ(v->reportMenu()->title(), QStringLiteral("&Report"));
}

TEST_P(Viewer, ZoomIsRememberedPerUser)
{
    ReportViewer* first = open("userrights.rpt");
    ASSERT_TRUE(first);
    activate(first);
    EXPECT_EQ(first->pageView()->zoom(), 1) << "page width when nothing is stored";
    auto* box = first->pageView()->findChild<QComboBox*>(QStringLiteral("zoomBox"));
    ASSERT_TRUE(box);
    box->setCurrentIndex(box->findData(75));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand to get the zoom stored.
    emit box->activated(box->currentIndex());
    EXPECT_EQ(platform::AppSettings().get(QStringLiteral("QvCOM"), QStringLiteral("Setting"), QStringLiteral("Zoom")),
              QStringLiteral("75"));
    ReportViewer* second = open("rightsbyuser.rpt");
    activate(second);
    EXPECT_EQ(second->pageView()->zoom(), 75);
    // The box still belongs to the first window, so the 150 has to reach the second one by way of
    // the stored setting.
    box->setCurrentIndex(box->findData(150));
    emit box->activated(box->currentIndex());
    activate(second);
    EXPECT_EQ(second->pageView()->zoom(), 150) << "an older window takes the zoom at its next activation";
    EXPECT_FALSE(first->pageView()->renderPage(0, 0.1).isNull());
}

TEST_P(Viewer, GroupTreeOnlyForOne)
{
    const struct {
        const char* value;
        bool shown;
    } cases[] = {{"1", true}, {"0", false}, {"yes", false}, {nullptr, false}};
    // Just the text 1 turns the tree on; 0, yes and a missing value leave it off. The value has to
    // be set before open() makes the window.
    for (const auto& c : cases) {
        setUserValue(QStringLiteral("ReportsGroupTree"), c.value ? QString::fromLatin1(c.value) : QString());
        ReportViewer* v = open("userrights.rpt");
        ASSERT_TRUE(v);
        EXPECT_EQ(v->pageView()->isGroupTreeVisible(), c.shown) << (c.value ? c.value : "absent");
        if (c.shown) {
            auto* tree = v->pageView()->findChild<QTreeWidget*>(QStringLiteral("groupTree"));
            ASSERT_EQ(tree->topLevelItemCount(), 2);
            EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("General Ledger"));
            EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
        }
        v->close();
    }
}

TEST_P(Viewer, ResizeKeepsTheViewInsideTheWindow)
{
    ReportViewer* v = open("userrights.rpt");
    ASSERT_TRUE(v);
    v->resize(800, 600);
    const int height = v->pageView()->height();
    EXPECT_LT(v->pageView()->width(), 800);
    EXPECT_GT(height, 500);
    // A height of 20 leaves no room for the view, so it keeps the height it had at 800 by 600,
    // while its width still follows the window.
    v->resize(700, 20);
    EXPECT_EQ(v->pageView()->height(), height) << "too small: the view keeps its height";
    EXPECT_LT(v->pageView()->width(), 700);
}

TEST_P(Viewer, ExportsWhatItShowsToPdf)
{
    ReportViewer* v = open("rightsbyuser.rpt");
    ASSERT_TRUE(v);
    // The answer must be waiting before the export starts, since exportToPdf asks for the path
    // while it runs.
    prompts().choosePath(path(QStringLiteral("rights.pdf")));
    v->pageView()->exportToPdf();
    QFile pdf(path(QStringLiteral("rights.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    ASSERT_EQ(prompts().calls().size(), 1);
    EXPECT_EQ(prompts().calls()[0].title, QStringLiteral("Export to PDF"));
}

TEST_P(Viewer, ResultSetOfACallerFeedsTheReport)
{
    db::Query query(connection(), QStringLiteral("SELECT o.ObjSName, o.ObjName, o.ModuleName, o.SubMenu, "
                                                 "a.UserID, a.ObjID, a.Rights FROM Objects o JOIN UserAuth a "
                                                 "ON a.ObjID = o.ObjID WHERE a.UserID = ?"));
    VReport r;
    r.setConnection(connection());
    r.setReportSource(QStringLiteral("rightsbyuser.rpt"));
    // Has to exist before openReport, as its constructor installs it as the print dialogs and its
    // destructor takes it out again.
    test::PdfPrintDialogs dialogs(path(QStringLiteral("given.pdf")));
    query.exec({"BINA"});
    // The rows were read for BINA alone, so the missing ALI below proves that the report used them
    // and did not query the tables itself. With false the report is printed without showing the
    // window.
    r.openReport(readRows(query), false);
    ASSERT_TRUE(r.document());
    const QStringList texts = r.document()->allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Goods Receipt")));
    EXPECT_FALSE(texts.contains(QStringLiteral("ALI")));
    EXPECT_EQ(dialogs.prints, 1);
}

KESTRIX_BOTH_BACKENDS(Viewer);

// The page holds margins in thousandths of an inch: 1440 is shown as 1.44 and 500 as 0.5. On Apply
// the text is multiplied back and rounded, so 1.2346 gives 1234.6 and then 1235, and 0.0005 gives
// 0.5 and then the even 0.
TEST(PageSetupDialog, MarginsInInches)
{
    PageSetup page;
    page.leftMargin = 1440;
    page.rightMargin = 500;
    page.topMargin = 250;
    page.bottomMargin = 1000;
    PageSetupDialog dialog(page);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Page Setup..."));
    const auto box = [&](const char* name) { return dialog.findChild<QLineEdit*>(QLatin1String(name)); };
    EXPECT_EQ(box("txtLeft")->text(), QStringLiteral("1.44"));
    EXPECT_EQ(box("txtRight")->text(), QStringLiteral("0.5"));
    EXPECT_EQ(box("txtTop")->text(), QStringLiteral("0.25"));
    EXPECT_EQ(box("txtBottom")->text(), QStringLiteral("1"));
    box("txtLeft")->setText(QStringLiteral("0.5"));
    box("txtRight")->setText(QStringLiteral("1.2346"));
    box("txtTop")->setText(QStringLiteral("abc"));
    box("txtBottom")->setText(QStringLiteral("0.0005"));
    // click() runs the slot before it returns. The dialog writes into the page it was given, so
    // page has to live as long as the dialog.
    dialog.findChild<QPushButton*>(QStringLiteral("cmdApply"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(page.leftMargin, 500);
    EXPECT_EQ(page.rightMargin, 1235);
    EXPECT_EQ(page.topMargin, 250) << "a box without a number leaves its margin";
    EXPECT_EQ(page.bottomMargin, 0) << "halves go to the even neighbour";
}

TEST(PageSetupDialog, CancelChangesNothing)
{
    PageSetup page;
    PageSetupDialog dialog(page);
    dialog.findChild<QLineEdit*>(QStringLiteral("txtLeft"))->setText(QStringLiteral("2"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    // 500 is the left margin of a new PageSetup; the typed 2 would have made it 2000.
    EXPECT_EQ(page.leftMargin, 500);
}

}  // namespace
}  // namespace report

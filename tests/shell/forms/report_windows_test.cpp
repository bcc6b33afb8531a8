/*
 * Drives the report windows by keys and clicks, as a user would, and compares what their Print
 * button launches with an expected line of text. The fixture logs in, opens a window through the
 * dispatcher and puts a recorder in place of its launching, which fills launches_; printed() turns
 * the newest record into text. lookUp() works the modal finder that a button opens. The recorder
 * is put in by openWindow(), so a test has to open its window that way before it calls printed().
 * The last test goes round it: there the launch itself runs, fails and is judged by its message.
 */
#include "shell/dispatching_shell_test.h"

#include "finder/finder_dialog.h"
#include "finder/finder_model.h"
#include "shell/forms/emptystock/empty_stock_window.h"
#include "shell/forms/gatepass/gate_pass_window.h"
#include "shell/forms/orders/orders_status_window.h"
#include "shell/forms/promises/promise_report_window.h"
#include "shell/forms/receipthistory/receipt_history_window.h"
#include "support/report_previews.h"
#include "support/widget_driver.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <vector>

namespace {

using shell::forms::ReportWindow;

// The four report windows of the main program opened through the
// dispatcher, their prints recorded.
class ReportWindowsTest : public shell_test::DispatchingShellTest {
protected:
    void SetUp() override
    {
        DispatchingShellTest::SetUp();
        // A skip or a fatal failure in the base set-up does not end this function by itself;
        // without the check the login would run on an environment that was not built.
        if (IsSkipped() || HasFatalFailure())
            return;
        logIn(QStringLiteral("ADMIN"));
    }

    // Gives the first visible window of the wanted type among the open ones; hidden ones are
    // passed over. The null at the end comes with a non-fatal failure, so the caller has to stop
    // on it before using the pointer.
    template <class Window>
    Window* openWindow(const char* key)
    {
        dispatcher_->openModule(QLatin1String(key));
        for (QWidget* window : open()) {
            if (auto* found = qobject_cast<Window*>(window); found && found->isVisible()) {
                // From here on a click on Print adds to launches_ and starts no report. The tests
                // that call printed() depend on this.
                found->launcher().recordInstead([this](const common::ReportLaunch& l) { launches_.push_back(l); });
                EXPECT_TRUE(uidriver::showActive(*found));
                return found;
            }
        }
        ADD_FAILURE() << key << " opened no window";
        return nullptr;
    }

    // The print of a click as one line: file, title, parameters.
    QString printed(ReportWindow* window)
    {
        // The click must add exactly one launch. With none or two the text "no print" comes back,
        // which fails the caller's comparison instead of handing it an earlier launch again.
        const std::size_t before = launches_.size();
        uidriver::click(window->cmdPrint);
        if (launches_.size() != before + 1)
            return QStringLiteral("no print");
        const common::ReportLaunch& l = launches_.back();
        return l.reportSource + " | " + l.reportTitle + " | " + testsupport::launchParameters(l).join(", ");
    }

    // Types over a box's text key by key (nothing: clears it) and leaves by Tab.
    static void retype(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        // Backspace does the clearing: with an empty text nothing is typed over the selection, and
        // the old value would stay.
        uidriver::press(Qt::Key_Backspace);
        uidriver::typeAndLeave(box, text);
    }

    // Moves a drop-down list to the entry with the arrow keys, as a user does.
    static void choose(QComboBox* list, int index)
    {
        list->setFocus();
        // One of the two loops at most has work to do, depending on the side the entry lies on.
        // The index must be an entry of the list: past the ends the arrow keys no longer move it
        // and the loop would not finish.
        while (list->currentIndex() < index)
            uidriver::press(Qt::Key_Down);
        while (list->currentIndex() > index)
            uidriver::press(Qt::Key_Up);
    }

    // Clicks a lookup button; in the lookup, chooses the row whose first two
    // columns read `wanted` (or cancels when none does). Gives the lookup's
    // caption and every row it listed, first two columns each.
    struct Looked {
        QString caption;
        QStringList rows;
    };
    static Looked lookUp(QPushButton* button, const QString& wanted)
    {
        Looked looked;
        // The handler has to be in place before the click at the end, because the lookup opens and
        // closes within that click. It fills `looked` by reference, which is complete when the
        // click returns.
        uidriver::onNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<finder::FinderDialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "not a lookup: " << modal->windowTitle().toStdString();
                // A modal left open would keep the click below from returning.
                modal->close();
                return;
            }
            looked.caption = dialog->windowTitle();
            const finder::FinderModel& rows = dialog->model();
            int chosen = -1;
            // The loop runs on after a match so that `rows` holds the whole list; of two rows that
            // read alike the later one is taken.
            for (int r = 0; r < rows.rowCount(); ++r) {
                looked.rows << rows.text(r, 0) + " " + rows.text(r, 1);
                if (looked.rows.back() == wanted)
                    chosen = r;
            }
            auto* list = uidriver::child<QTableView>(dialog, "lstFinder");
            // An empty `wanted` is how the tests cancel: a row's text has at least the space
            // between its two columns, so it never equals the empty string.
            if (chosen < 0 || !list) {
                uidriver::click(dialog, "cmdCancel");
                return;
            }
            // The row number comes from the finder's model and is used in the view's model, so
            // both must keep the rows in the same order.
            const QModelIndex index = list->model()->index(chosen, 0);
            // The click goes to a point of the viewport, so the row has to be scrolled into sight
            // before its rectangle is asked for.
            list->scrollTo(index);
            uidriver::click(list->viewport(), Qt::LeftButton, list->visualRect(index).center());
            uidriver::click(dialog, "cmdSelect");
        });
        uidriver::click(button);
        return looked;
    }

    // ISO form, because the expected lines show a date parameter as 2026-01-01:QDate.
    const QString today_ = QDate::currentDate().toString(Qt::ISODate);
    // Grows through the whole test; printed() looks at the change in its size and at its last
    // element.
    std::vector<common::ReportLaunch> launches_;
};

TEST_P(ReportWindowsTest, OrdersStatusSendsItsBoxesAsNumbersToTheChosenReport)
{
    auto* w = openWindow<shell::forms::OrdersStatusWindow>("ICOrds");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Orders Status");
    ASSERT_EQ(w->cboStatus->count(), 4);
    EXPECT_EQ(w->cboStatus->itemText(3), "Sales Orders Summary on Seg. 2");
    // The title between the two bars is empty for this window. The four markers are filled in
    // order: from and to location, then from and to document.
    const QString line = " |  | FromDate=2026-01-01:QDate, ToDate=" + today_
                         + ":QDate, FromLoc=%1:double, ToLoc=%2:double, FromDoc=%3:double, ToDoc=%4:double";
    // The first entry of the list is printed without choosing it, with the values the window opens
    // with.
    EXPECT_EQ(printed(w), "POSTAT.rpt" + line.arg(1).arg(99999).arg(1).arg(99999999));

    const struct {
        int entry;
        const char* file;
    } entries[] = {{1, "PSORDD.rpt"}, {2, "PSORDDS.rpt"}, {3, "PSORDDS2.rpt"}};
    for (const auto& e : entries) {
        choose(w->cboStatus, e.entry);
        EXPECT_EQ(printed(w), e.file + line.arg(1).arg(99999).arg(1).arg(99999999));
    }

    // Boxes are read for their leading number: empty and non-numeric give 0.
    retype(w->ToLoc, "");
    // "12A" is read as 12 and "x5" as 0, while "40 " loses its space and gives 40. The list still
    // stands on its last entry from the loop above, hence PSORDDS2.rpt below.
    retype(w->FromLoc, "12A");
    retype(w->txtDocNo[0], "x5");
    retype(w->txtDocNo[1], "40 ");
    EXPECT_EQ(printed(w), QString("PSORDDS2.rpt") + line.arg(12).arg(0).arg(0).arg(40));
    // The location range now runs from 12 to 0, and it still goes out without a message to the
    // user.
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());

    // Opened again while loaded, it is the same window with the same values.
    EXPECT_EQ(openWindow<shell::forms::OrdersStatusWindow>("ICOrds"), w);
    // The text typed above is still there, unread as a number: the box keeps "12A" though the
    // report was sent 12.
    EXPECT_EQ(w->FromLoc->text(), "12A");
}

TEST_P(ReportWindowsTest, OrdersStatusLooksUpLocationsAndTheDocumentsOfTheChosenKind)
{
    run("INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main Store'), (2, 'Shop')");
    // Two orders at location 1 and one at location 2, so that a list which ignores the location
    // shows by its length.
    run("INSERT INTO POH (LocID, DocNo, DocDate) VALUES (1, 5, ?), (1, 7, ?), (2, 9, ?)",
        {QDate(2026, 3, 1), QDate(2026, 3, 2), QDate(2026, 3, 3)});
    run("INSERT INTO PSOrdH (LocID, DocNo, docdate) VALUES (2, 31, ?), (1, 32, ?)", {QDate(2026, 4, 1), QDate(2026, 4, 2)});
    auto* w = openWindow<shell::forms::OrdersStatusWindow>("ICOrds");
    ASSERT_TRUE(w);

    // Locations: the choice lands in the box; the focus stays where it was.
    w->ToDate->setFocus();
    const Looked locations = lookUp(w->cmdFindLoc[1], "2 Shop");
    EXPECT_EQ(locations.caption, "Finder - Locations");
    EXPECT_EQ(locations.rows, (QStringList{"1 Main Store", "2 Shop"}));
    EXPECT_EQ(w->ToLoc->text(), "2");
    EXPECT_EQ(w->focusWidget(), w->ToDate);

    // The purchase orders of the from-location; the from pick fills both boxes.
    const Looked orders = lookUp(w->cmdFindDoc[0], "1 5");
    EXPECT_EQ(orders.caption, "Finder - Purchase Orders");
    EXPECT_EQ(orders.rows.size(), 2);
    EXPECT_EQ(w->txtDocNo[0]->text(), "5");
    EXPECT_EQ(w->txtDocNo[1]->text(), "5");
    // The to pick changes its own box alone: 5 stays in the first box and 7 replaces the 5 in the
    // second.
    lookUp(w->cmdFindDoc[1], "1 7");
    EXPECT_EQ(w->txtDocNo[0]->text(), "5");
    EXPECT_EQ(w->txtDocNo[1]->text(), "7");

    // A cancelled lookup leaves the box.
    lookUp(w->cmdFindDoc[0], "");
    EXPECT_EQ(w->txtDocNo[0]->text(), "5");

    // The sales-order entries list the sales orders; the typed location is a bound value.
    choose(w->cboStatus, 2);
    // Location 2 has sales order 31; order 32 belongs to location 1 and must not be listed. The
    // pick then fills both boxes again, as for the purchase orders.
    retype(w->FromLoc, "2");
    const Looked sales = lookUp(w->cmdFindDoc[0], "2 31");
    EXPECT_EQ(sales.caption, "Finder - Sales Orders");
    EXPECT_EQ(sales.rows, QStringList{"2 31"});
    EXPECT_EQ(w->txtDocNo[1]->text(), "31");
    // Put into the SQL as text, this condition would hold for both rows and list "1 32" as well.
    // The single row shows that it did not become part of the statement.
    retype(w->FromLoc, "2 OR 1=1");
    EXPECT_EQ(lookUp(w->cmdFindDoc[0], "").rows, QStringList{"2 31"});
    EXPECT_TRUE(environment_->prompts().calls().isEmpty()) << environment_->prompts().messages().join("; ").toStdString();
}

TEST_P(ReportWindowsTest, ReceiptHistoryTrimsTheNamesAndStartsInTheItemBox)
{
    auto* w = openWindow<shell::forms::ReceiptHistoryWindow>("RECHIST");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Receipt History");
    EXPECT_EQ(w->cmdPrint->text(), "Print");
    // The focus arrives through the event loop after the window is activated, and the typing below
    // goes to whatever has it, so the test waits.
    ASSERT_TRUE(uidriver::waitUntil([&] { return w->txtItem->hasFocus(); }, "the item box's focus"));
    const QString line = "rechist.rpt | Purchase History | FROMDATE=" + today_ + ":QDate, TODATE=" + today_
                         + ":QDate, ITEM=%1:QString, PARTY=%2:QString";

    // Item, supplier, Print, Close, then the dates.
    uidriver::type("  rice ");
    uidriver::press(Qt::Key_Tab);
    EXPECT_TRUE(w->txtParty->hasFocus());
    uidriver::type(" Ravi Traders");
    uidriver::press(Qt::Key_Tab);
    EXPECT_TRUE(w->cmdPrint->hasFocus());
    uidriver::press(Qt::Key_Tab);
    EXPECT_TRUE(w->cmdClose->hasFocus());
    uidriver::press(Qt::Key_Tab);
    EXPECT_TRUE(w->dtpFromDate->hasFocus());
    // The outer spaces are gone, the one inside "Ravi Traders" stays.
    EXPECT_EQ(printed(w), line.arg("rice", "Ravi Traders"));
    retype(w->txtItem, "");
    retype(w->txtParty, "");
    // Emptied boxes are still sent, as empty strings; the parameters are not dropped.
    EXPECT_EQ(printed(w), line.arg("", ""));
}

TEST_P(ReportWindowsTest, EmptyStockAlwaysSendsTheWholeItemAndLocationRanges)
{
    auto* w = openWindow<shell::forms::EmptyStockWindow>("ESTK");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Empty Items Stock");
    // Two places vary, the from date and the description. The item and location bounds are written
    // out because they are expected unchanged in both prints.
    const QString line = "ESTK.rpt | Empty Stocks | FROMDATE=%1:QDate, TODATE=" + today_
                         + ":QDate, FROMITEM=00-00-00-0000:QString, TOITEM=99-99-99-9999:QString,"
                           " FROMLOC=0:short, TOLOC=999:short, DESCP=%2:QString";
    EXPECT_EQ(printed(w), line.arg(today_, ""));
    w->FromDate->setFocus();
    w->FromDate->setSelectedSection(QDateTimeEdit::YearSection);
    uidriver::type("2025");
    // The description keeps its outer spaces, unlike the names of the receipt history window.
    retype(w->txtDescp, " Oil ");
    EXPECT_EQ(printed(w), line.arg(QDate::currentDate().addYears(-1).toString(Qt::ISODate), " Oil "));
    // Sixty characters are typed and the box takes the first fifty.
    retype(w->txtDescp, QString(60, u'x'));
    EXPECT_EQ(w->txtDescp->text().size(), 50);
}

TEST_P(ReportWindowsTest, GatePassSendsTheListIndexesAndTheMaskedItemTexts)
{
    run("INSERT INTO ICITEM (ItemID, Descp) VALUES ('01-01-01-0001', 'Basmati Rice'), ('02-01-01-0001', 'Corn Oil')");
    auto* w = openWindow<shell::forms::GatePassWindow>("NIGPP");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Gate Pass Report");
    const QString line = "icnsgpd.rpt | %1 | FROMDATE=" + today_ + ":QDate, TODATE=" + today_
                         + ":QDate, FROMITEM=%2:QString, TOITEM=%3:QString, DESCP=%4:QString,"
                           " TYPEID=%5:int, GPTYPE=%6:int, STATUS=%7:int";
    // The four-text arg() fills %1 to %4 in one go, and the three numbers then take %5, %6 and %7
    // in turn. An untouched from box sends its bare mask, not an empty string.
    EXPECT_EQ(printed(w), line.arg("Inward", "__-__-__-____", "99-99-99-9999", "").arg(0).arg(0).arg(0));

    choose(w->cboRptType, 1);
    choose(w->cboGPType, 1);
    choose(w->cboStatus, 2);
    w->txtItemID[1]->setFocus();
    // The box has an input mask, so typing at the start overwrites: "02" turns 99-99-99-9999 into
    // 02-99-99-9999.
    w->txtItemID[1]->setCursorPosition(0);
    uidriver::type("02");
    retype(w->txtDescp, "oil");
    EXPECT_EQ(printed(w), line.arg("Outward", "__-__-__-____", "02-99-99-9999", "oil").arg(1).arg(1).arg(2));

    // The item lookup gives the box the focus, also when cancelled.
    w->txtDescp->setFocus();
    const Looked items = lookUp(w->cmdFindItem[0], "02-01-01-0001 Corn Oil");
    EXPECT_EQ(items.rows.size(), 2);
    EXPECT_EQ(w->txtItemID[0]->text(), "02-01-01-0001");
    EXPECT_EQ(w->focusWidget(), w->txtItemID[0]);
    w->txtDescp->setFocus();
    lookUp(w->cmdFindItem[1], "");
    // The cancelled lookup keeps the text typed earlier and moves nothing but the focus.
    EXPECT_EQ(w->txtItemID[1]->text(), "02-99-99-9999");
    EXPECT_EQ(w->focusWidget(), w->txtItemID[1]);
    EXPECT_TRUE(environment_->prompts().calls().isEmpty()) << environment_->prompts().messages().join("; ").toStdString();

    // Close unloads it: the next opening starts afresh.
    const QPointer<QWidget> closed(w);
    uidriver::click(w->cmdClose);
    ASSERT_TRUE(uidriver::waitUntil([&] { return closed.isNull(); }, "the closed window's end"));
    auto* again = openWindow<shell::forms::GatePassWindow>("NIGPP");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->txtItemID[1]->text(), "99-99-99-9999");
    EXPECT_EQ(again->cboRptType->currentIndex(), 0);
}

TEST_P(ReportWindowsTest, PromisesReportBringsTheStatusUpToDateBeforeItPrints)
{
    // Due 100, promised for 2026-01-09, which has to lie before the day of the run. The row goes
    // into PSCUSP alone; the status is read from PSCUSPS after the print.
    run("INSERT INTO PSCUSP (LocID, DocID, docdate, CustLocID, TypeID, CustID, DueBal, PromDate) VALUES"
        " (1, 1, ?, 1, 'HP', 11, 100, ?)",
        {QDate(2026, 1, 2), QDate(2026, 1, 9)});
    auto* w = openWindow<shell::forms::PromiseReportWindow>("PSPaymentP");
    ASSERT_TRUE(w);
    // This report gets its dates as text with the month first, where the other windows send real
    // dates.
    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    EXPECT_EQ(printed(w), "PSCUSP.rpt | Customer Promises | FROMDATE=" + today + ":QString, TODATE=" + today + ":QString");
    // Past its date with nothing paid: broken.
    EXPECT_EQ(value("SELECT Status FROM PSCUSPS WHERE LocID = 1 AND DocID = 1").toInt(), 2);
}

TEST_P(ReportWindowsTest, AFailedPrintIsShownInTheWindowsOwnForm)
{
    // Two report files that the name fits alike: the wrapper cannot choose.
    const QDir reports(QDir(environment_->folder()).filePath(QStringLiteral("Reports")));
    ASSERT_TRUE(reports.mkpath(QStringLiteral(".")));
    const struct {
        const char* key;
        const char* name;
        const char* file;
        const char* title;
        const char* after;
    } cases[] = {
        {"ICOrds", "frmOrders", "POSTAT.rpt", "Error", ") in procedure cmdPrint_Click of Form frmOrders"},
        {"RECHIST", "frmRecHist", "rechist.rpt", "Receipt History", ""},
        {"ESTK", "frmEStock", "ESTK.rpt", "Empty Items Stock", ""},
        {"NIGPP", "frmNSGP", "icnsgpd.rpt", "Gate Pass Report", ""},
        {"PSPaymentP", "frmCustPR", "PSCUSP.rpt", "Customer Promises Report", ""},
    };
    for (const auto& c : cases) {
        const QString file = QLatin1String(c.file);
        // The exact spelling is taken out and two others are written. For POSTAT.rpt these are
        // POSTAT.RPT and postat.rpt; for rechist.rpt, whose lower-case form is the name itself,
        // RECHIST.RPT and Rechist.rpt. The file system has to tell upper and lower case apart, or
        // both would be one file.
        QStringList variants{file.toUpper(), file.toLower(), file.left(1).toUpper() + file.mid(1).toLower()};
        variants.removeAll(file);
        for (const QString& variant : variants.mid(0, 2)) {
            QFile written(reports.filePath(variant));
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        }
        // Opened without openWindow(), so no recorder stands in the way and the print really looks
        // for its file.
        dispatcher_->openModule(QLatin1String(c.key));
        QWidget* window = nullptr;
        // The windows of earlier cases are not closed, so the object name picks out the one that
        // belongs to this case.
        for (QWidget* w : open())
            if (w->objectName() == QLatin1String(c.name) && w->isVisible())
                window = w;
        ASSERT_TRUE(window) << c.key;
        const qsizetype before = environment_->prompts().calls().size();
        uidriver::click(window, QStringLiteral("cmdPrint"));
        ASSERT_EQ(environment_->prompts().calls().size(), before + 1) << c.key;
        const platform::PromptCall& said = environment_->prompts().calls().back();
        // Stops after "both", which leaves open the order in which the two files are named.
        const QString described = QStringLiteral("The report name %1 fits both ").arg(file);
        EXPECT_EQ(said.title, c.title);
        EXPECT_EQ(said.icon, platform::MessageIcon::Critical) << c.key;
        // An empty `after` means that the window shows the bare description. The orders window
        // wraps it instead: "Error 0 (", the description, then the closing bracket with the
        // procedure and form.
        if (QLatin1String(c.after).isEmpty()) {
            EXPECT_TRUE(said.text.startsWith(described)) << said.text.toStdString();
        } else {
            EXPECT_TRUE(said.text.startsWith("Error 0 (" + described)) << said.text.toStdString();
            EXPECT_TRUE(said.text.endsWith(QLatin1String(c.after))) << said.text.toStdString();
        }
    }
}

// The TEST_P bodies above run only for the parameters given to them here, once for each of the two
// database backends.
KESTRIX_BOTH_BACKENDS(ReportWindowsTest);

}  // namespace

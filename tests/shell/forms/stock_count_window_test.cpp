/*
 * Takes the stock count window from the choice of a sheet file to the stored document, working its
 * controls and reading the messages and tables. The order matters: browse() loads a sheet, a
 * location is entered, Process fills the grid of variances, and Save books them. The fixture gives
 * three locations the same stock so that each file format can be booked on untouched figures.
 * Message boxes are answered from a queue, so an answer has to be put there before the click that
 * asks for it.
 */
#include "shell/dispatching_shell_test.h"

#include "support/builders/item.h"
#include "support/builders/location.h"
#include "support/lookup_pick.h"
#include "support/sheet_files.h"
#include "support/widget_driver.h"

#include "database/opening_document.h"
#include "platform/db/query.h"
#include "shell/program_title.h"
#include "widgets/data_grid.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using core::Decimal;
using platform::MessageIcon;
using sheetfiles::Row;

// The order is used: countFile() takes the value as an index into its file names.
enum class SheetFormat { Xlsx, Xls, Csv };

class StockCountWindowTest : public shell_test::DispatchingShellTest {
protected:
    // Six receipts at each location use up the numbers 1 to 6, so the next document there is 7.
    // Their dates are relative to today because the tests leave the window's count date as it
    // opens.
    void SetUp() override
    {
        DispatchingShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* item : {"01-01-01-0001", "01-01-01-0002", "01-01-01-0003", "01-01-01-0004", "09-01-01-0001"})
            testsupport::Item(item).stockUnit("PCS").insert(connection());
        for (int locId : {1, 2, 3}) {
            testsupport::addLocation(connection(), locId, QStringLiteral("Store %1").arg(locId));
            receive(locId, -9, "01-01-01-0001", "PCS", 1, 3, "10");    // rate 3.33
            receive(locId, -9, "01-01-01-0002", "PCS", 1, 8, "1");     // rate 0.125: 0.12
            receive(locId, -9, "01-01-01-0003", "BOX", 12, 1, "24");   // 12 in the stock unit
            receive(locId, -8, "01-01-01-0004", "PCS", 1, 5, "5");     // not counted: all short
            receive(locId, -8, "09-01-01-0001", "PCS", 1, 3, "3");     // outside the range
            receive(locId, 1, "01-01-01-0001", "PCS", 1, 50, "100");   // after the count day
        }
        // Documents saved through the window carry this user, while the receipts above carry
        // "clerk". The refusal tests count by that difference.
        logIn(QStringLiteral("ADMIN"));
    }

    // Works like a delivery of one line: quantity times `conver` goes into stock in the stock
    // unit, and the amount sets the rate. A positive `daysFromToday` lies after the count day.
    void receive(int locId, int daysFromToday, const char* item, const char* unit, int conver, int qty, const char* amount)
    {
        database::writeOpeningDocument(connection(), {locId,
                                                       QDate::currentDate().addDays(daysFromToday),
                                                       "clerk",
                                                       {{item, unit, Decimal(conver), Decimal(qty), {}, *Decimal::parse(amount)}}});
    }

    QWidget* openStockCount() { return openWindow(QStringLiteral("StockAdj"), QStringLiteral("frmStockAdj")); }

    // A counted sheet "Count" after a sheet of notes in a workbook; a .csv
    // holds the one sheet.
    QString countFile(SheetFormat format, const std::vector<Row>& rows)
    {
        // The .csv is named Count because the window is expected to show that as its sheet name.
        // Each format has one fixed name, so a second call for the same format in a test writes to
        // the same path.
        const char* const names[] = {"count.xlsx", "count.xls", "Count.csv"};
        return sheetfiles::writeSheetFile(dir_.filePath(QLatin1String(names[int(format)])),
                                          {{QStringLiteral("Notes"), {{QStringLiteral("counted on Friday")}}},
                                           {QStringLiteral("Count"), rows}},
                                          QStringLiteral("Count"));
    }

    void browse(QWidget* window, const QString& path)
    {
        // The path is laid ready first: the click asks for a file at once.
        environment_->prompts().choosePath(path);
        uidriver::click(window, "cmdBrowse");
    }

    // Leaves the box after typing, as a user does before going on to a button.
    void enter(QWidget* window, const char* box, const QString& text)
    {
        uidriver::typeAndLeave(uidriver::child<QLineEdit>(window, box), text);
    }

    // Clicks Process expecting one message box, and gives it.
    platform::PromptCall processRefused(QWidget* window)
    {
        // Counted before the click, so that a Process which shows no box, or two, fails here and
        // does not pass off an older message as the new one.
        const auto shown = environment_->prompts().messages().size();
        environment_->prompts().answer(platform::MessageAnswer::Ok);
        uidriver::click(window, "cmdProcess");
        EXPECT_EQ(environment_->prompts().messages().size(), shown + 1);
        return environment_->lastMessage();
    }

    QPushButton* button(QWidget* window, const char* name) { return uidriver::child<QPushButton>(window, name); }
    QString status(QWidget* window) { return uidriver::child<QLabel>(window, "lblStatus")->text(); }

    // Removes the folder with the written sheets when the fixture ends.
    QTemporaryDir dir_;
};

// Five data rows. The second item is split over two rows that add up to 9, 01-01-01-0004 is not
// listed at all, and the last item lies outside the range used in the first test.
const std::vector<Row> kCounted{
    {QStringLiteral("ItemID"), QStringLiteral("QTY")},
    {QStringLiteral("01-01-01-0001"), 2},
    {QStringLiteral("01-01-01-0002"), 4},
    {QStringLiteral("01-01-01-0002"), 5},
    {QStringLiteral("01-01-01-0003"), 10},
    {QStringLiteral("09-01-01-0001"), 7},
};

TEST_P(StockCountWindowTest, ACountedSheetOfEachFormatIsBookedAgainstTheStockOfItsLocation)
{
    // Location 2 has numbers up to 41 already.
    run("INSERT INTO ICRECH (LocID, DocNo, DocDate, Posted) VALUES (2, 41, ?, 1)", {QDate(2026, 1, 1)});
    struct Case {
        SheetFormat format;
        const char* location;
        const char* sheet;
        int sheets;
        // The number the saved document must get: 7 after the six receipts, or 42 at location 2,
        // where 41 was inserted.
        int number;
        // Whether the location is picked in the lookup or typed into the box.
        bool lookedUp;
    };
    // A different location for each format, since a saved count changes the stock and would leave
    // the next case without variances.
    const std::vector<Case> cases{
        {SheetFormat::Xlsx, "1", "Count", 2, 7, false},
        {SheetFormat::Xls, "2", "Count", 2, 42, false},
        {SheetFormat::Csv, "3", "Count", 1, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        const auto before = environment_->prompts().messages().size();
        QWidget* window = openStockCount();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(uidriver::showActive(*window));
        EXPECT_EQ(window->windowTitle(), "Stock Taking Adjustment");
        EXPECT_EQ(status(window), "Ready");
        EXPECT_FALSE(button(window, "cmdSave")->isEnabled());

        // The last sheet is chosen and read at once.
        browse(window, countFile(c.format, kCounted));
        auto* sheets = uidriver::child<QComboBox>(window, "cboSheet");
        EXPECT_EQ(sheets->count(), c.sheets);
        EXPECT_EQ(sheets->currentText(), c.sheet);
        // The heading row is not counted: six rows in the file, five records.
        EXPECT_EQ(status(window), "5 record(s).");
        EXPECT_EQ(uidriver::child<QComboBox>(window, "cboMissingCols")->count(), 0);
        EXPECT_EQ(uidriver::child<widgets::DataGrid>(window, "grdExcel")->model()->rowCount(), 5);
        ASSERT_TRUE(button(window, "cmdProcess")->isEnabled());

        if (c.lookedUp) {
            // The pick is prepared before the click that opens the lookup.
            uidriver::pickOnNextLookup(QLatin1String(c.location));
            QTest::mouseClick(button(window, "cmdFindLoc"), Qt::LeftButton);
            // The lookup was the active window; the focus check below needs this one to be active
            // again.
            ASSERT_TRUE(uidriver::showActive(*window));
            EXPECT_EQ(uidriver::text(window, "txtLocID"), c.location);
            EXPECT_EQ(QApplication::focusWidget(), uidriver::child<QLineEdit>(window, "txtLocID"));
        } else {
            enter(window, "txtLocID", QLatin1String(c.location));
        }
        // The range boxes can take keys only while their tab is the one in front. Process later
        // moves on to the tab with the variances.
        uidriver::child<QTabWidget>(window, "SSTab1")->setCurrentIndex(2);
        // "01" sorts before every longer text that begins with it, so the range starts ahead of
        // 01-01-01-0001.
        enter(window, "txtItem1", "01");
        enter(window, "txtItem2", "01-ZZ-ZZ-ZZZZ");
        uidriver::click(window, "cmdProcess");
        // Process has nothing to ask or report when it succeeds; the messages are printed on
        // failure to show what stopped it.
        ASSERT_EQ(environment_->prompts().messages().size(), before)
            << environment_->prompts().messages().join("; ").toStdString();
        auto* variances = uidriver::child<widgets::DataGrid>(window, "grdAdj");
        EXPECT_EQ(uidriver::child<QTabWidget>(window, "SSTab1")->currentWidget(), variances);
        // Four lines: the three counted items within the range and the uncounted 01-01-01-0004.
        ASSERT_EQ(variances->model()->rowCount(), 4);
        ASSERT_TRUE(button(window, "cmdSave")->isEnabled());

        environment_->prompts().answer(platform::MessageAnswer::Ok);
        uidriver::click(window, "cmdSave");
        ASSERT_EQ(environment_->prompts().messages().size(), before + 1);
        const platform::PromptCall saved = environment_->lastMessage();
        EXPECT_EQ(saved.text, QStringLiteral("Successfully saved opening/adjustment document number %1").arg(c.number));
        EXPECT_EQ(saved.title, "Save");
        EXPECT_EQ(saved.icon, MessageIcon::Information);
        // With Save switched off, a second click cannot book the same variances again.
        EXPECT_FALSE(button(window, "cmdSave")->isEnabled());

        // Location and number, in the order of the two markers in both queries.
        const std::vector<db::Value> key{QString::fromLatin1(c.location).toInt(), c.number};
        db::Query header(connection(), "SELECT TotalQty, TotalAmt, BillAmt, AccountID, Posted, AuditUser, DbID, SysDate "
                                       "FROM ICRECH WHERE LocID = ? AND DocNo = ?");
        header.exec(key);
        ASSERT_TRUE(header.next());
        // -1 + 1 - 2 - 5 = -7, and -3.33 + 0.12 - 4 - 5 = -12.21. The gain on the second item is
        // set against the losses.
        EXPECT_EQ(header.decimal("TotalQty").toString(), "-7.0000");
        EXPECT_EQ(header.decimal("TotalAmt").toString(), "-12.2100");
        EXPECT_EQ(header.decimal("BillAmt").toString(), "-12.2100");
        EXPECT_EQ(header.text("AccountID"), "__-___-____");
        EXPECT_TRUE(header.flag("Posted"));
        EXPECT_EQ(header.text("AuditUser"), "ADMIN");
        // The company's own database id, not a constant.
        EXPECT_EQ(header.integer("DbID"), 7);
        EXPECT_EQ(header.text("SysDate"), QDate::currentDate().toString("yyyyMMdd"));
        header.readToEnd();

        // The lines are stored in the stock unit with a conversion of 1, also for 01-01-01-0003,
        // which came in as a BOX of 12.
        db::Query lines(connection(), "SELECT ItemID, Unit, Conver, Qty, Rate, Amount FROM ICRECD "
                                      "WHERE LocID = ? AND DocNo = ? ORDER BY ItemID");
        lines.exec(key);
        QStringList stored;
        while (lines.next())
            stored << QStringList{lines.text("ItemID"), lines.text("Unit"), lines.decimal("Conver").toString(),
                                  lines.decimal("Qty").toString(), lines.decimal("Rate").toString(),
                                  lines.decimal("Amount").toString()}
                          .join(' ');
        // The item outside the range is left out, though counted and in stock.
        EXPECT_EQ(stored, (QStringList{"01-01-01-0001 PCS 1.0000 -1.0000 3.3300 -3.3300",
                                       "01-01-01-0002 PCS 1.0000 1.0000 0.1200 0.1200",
                                       "01-01-01-0003 PCS 1.0000 -2.0000 2.0000 -4.0000",
                                       "01-01-01-0004 PCS 1.0000 -5.0000 1.0000 -5.0000"}));

        // The book now agrees with the count.
        uidriver::click(window, "cmdProcess");
        EXPECT_EQ(variances->model()->rowCount(), 0);
        EXPECT_FALSE(button(window, "cmdSave")->isEnabled());
        // Closing ends the window; the next one starts afresh.
        const QPointer<QWidget> closed = window;
        uidriver::click(window, "cmdClose");
        ASSERT_TRUE(uidriver::waitUntil([&closed] { return closed.isNull(); }, "the window to go"));
    }
    EXPECT_TRUE(environment_->prompts().unexpected().isEmpty());
}

TEST_P(StockCountWindowTest, RefusedCountsWriteNothing)
{
    QWidget* window = openStockCount();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uidriver::showActive(*window));

    // A location left empty or not in the location table.
    for (const char* location : {"", "9"}) {
        SCOPED_TRACE(location);
        enter(window, "txtLocID", QLatin1String(location));
        const platform::PromptCall refused = processRefused(window);
        EXPECT_EQ(refused.text, "Location does not exist.");
        EXPECT_EQ(refused.title, shell::programTitle());
        EXPECT_EQ(refused.icon, MessageIcon::None);
        EXPECT_EQ(uidriver::child<widgets::DataGrid>(window, "grdAdj")->model()->rowCount(), 0);
        EXPECT_FALSE(button(window, "cmdSave")->isEnabled());
    }

    // A sheet without the quantities cannot be processed.
    browse(window, countFile(SheetFormat::Xlsx, {{QStringLiteral("itemid"), QStringLiteral("Counted")},
                                                 {QStringLiteral("01-01-01-0001"), 2}}));
    auto* missing = uidriver::child<QComboBox>(window, "cboMissingCols");
    ASSERT_EQ(missing->count(), 1);
    EXPECT_EQ(missing->itemText(0), "QTY");
    EXPECT_EQ(status(window), "Missing Columns Found.");
    EXPECT_FALSE(button(window, "cmdProcess")->isEnabled());

    // A quantity that is no number names its place.
    enter(window, "txtLocID", "1");
    // Loading does not look at the values: two records are reported, and the word is found when
    // Process reads it. With the headings in row 1 it stands in row 3.
    browse(window, countFile(SheetFormat::Xls, {{QStringLiteral("ItemID"), QStringLiteral("Qty")},
                                                {QStringLiteral("01-01-01-0001"), 3},
                                                {QStringLiteral("01-01-01-0002"), QStringLiteral("eight")}}));
    EXPECT_EQ(status(window), "2 record(s).");
    EXPECT_EQ(processRefused(window).text, "Sheet Count, row 3, column Qty: \"eight\" is no number.");
    EXPECT_EQ(uidriver::child<widgets::DataGrid>(window, "grdAdj")->model()->rowCount(), 0);

    // A heading row alone: nothing to save, once the location is known.
    browse(window, countFile(SheetFormat::Csv, {{QStringLiteral("ItemID"), QStringLiteral("Qty")}}));
    EXPECT_EQ(status(window), "0 record(s).");
    enter(window, "txtLocID", "9");
    EXPECT_EQ(processRefused(window).text, "Location does not exist.");
    enter(window, "txtLocID", "1");
    const platform::PromptCall nothing = processRefused(window);
    EXPECT_EQ(nothing.text, "Nothing to Save.");
    EXPECT_EQ(nothing.title, "Save");
    EXPECT_EQ(nothing.icon, MessageIcon::Exclamation);
    // The progress bar stands at its end even though the run produced nothing.
    EXPECT_EQ(uidriver::child<QProgressBar>(window, "pBar")->value(), uidriver::child<QProgressBar>(window, "pBar")->maximum());

    // Variances counted at one location are not booked at another.
    browse(window, countFile(SheetFormat::Xlsx, kCounted));
    // The box still holds location 1 from above, so the variances belong to that location. The
    // next step changes the box without a new Process.
    uidriver::click(window, "cmdProcess");
    ASSERT_TRUE(button(window, "cmdSave")->isEnabled());
    enter(window, "txtLocID", "2");
    environment_->prompts().answer(platform::MessageAnswer::Ok);
    uidriver::click(window, "cmdSave");
    EXPECT_EQ(environment_->lastMessage().text,
              "The location, date or item range has changed since Process: process the count again.");
    // Save stays on after this refusal, and so do the variances it was pressed for: a changed box
    // alone does not discard them.
    EXPECT_TRUE(button(window, "cmdSave")->isEnabled());

    // The receipts of the set-up are in the same table under "clerk"; the user name narrows the
    // count to what this window might have saved.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECH WHERE AuditUser = 'ADMIN'").toInt(), 0);
    EXPECT_TRUE(environment_->prompts().unexpected().isEmpty());
}

TEST_P(StockCountWindowTest, AnItemTheMasterLacksStopsTheSaveAndIsNamed)
{
    QWidget* window = openStockCount();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uidriver::showActive(*window));
    // The item range is left as the window opens, which also takes in 09-01-01-0001.
    enter(window, "txtLocID", "1");
    browse(window, countFile(SheetFormat::Xlsx, kCounted));
    uidriver::click(window, "cmdProcess");
    ASSERT_TRUE(button(window, "cmdSave")->isEnabled());

    // A later count lists an item the master lacks: it shows without a
    // unit, and Save, left enabled by the first count, stops at it.
    std::vector<Row> unknown = kCounted;
    unknown.push_back({QStringLiteral("01-01-01-0099"), 1});
    browse(window, countFile(SheetFormat::Xlsx, unknown));
    uidriver::click(window, "cmdProcess");
    auto* variances = uidriver::child<widgets::DataGrid>(window, "grdAdj");
    // Five known items differ: the four that begin with 01, and 09-01-01-0001 with 7 counted
    // against 3. The unknown one makes six, and it stands last although its number sorts before
    // 09.
    ASSERT_EQ(variances->model()->rowCount(), 6);
    EXPECT_EQ(variances->model()->index(5, 0).data().toString(), "01-01-01-0099");
    EXPECT_EQ(variances->model()->index(5, 1).data().toString(), "");
    // The row is marked with the grid's own "Error" style; the colour is read from there, so a
    // change of the style does not break the test.
    EXPECT_EQ(variances->model()->index(5, 0).data(Qt::BackgroundRole), variances->rowStyle("Error").background);
    EXPECT_TRUE(button(window, "cmdSave")->isEnabled());

    environment_->prompts().answer(platform::MessageAnswer::Ok);
    uidriver::click(window, "cmdSave");
    const platform::PromptCall refused = environment_->lastMessage();
    EXPECT_EQ(refused.text, "Error Found while checking items.");
    EXPECT_EQ(refused.title, "Save");
    EXPECT_EQ(refused.icon, MessageIcon::Critical);
    // The message box speaks of the items in general; the number of the item at fault is found in
    // the status line.
    EXPECT_EQ(status(window), "Error: \nItemID 01-01-01-0099 not found.");
    EXPECT_TRUE(button(window, "cmdSave")->isEnabled());
    // The other variances in the grid were valid, but none of them was booked: the save is refused
    // as a whole.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICRECH WHERE AuditUser = 'ADMIN'").toInt(), 0);
    EXPECT_TRUE(environment_->prompts().unexpected().isEmpty());
}

// Runs the three tests once per backend; TEST_P alone only describes them.
KESTRIX_BOTH_BACKENDS(StockCountWindowTest);

}  // namespace

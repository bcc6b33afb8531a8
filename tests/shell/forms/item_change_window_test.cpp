/*
 * Drives the item change window, which renames item codes or combines one item into another, from
 * a single typed pair or from a sheet of pairs. The fixture stores three items with one receipt
 * line each, and items() reads them back with their line counts, so a test can see whether the
 * lines followed the codes. Answers and file paths are queued on the prompts before the click that
 * asks for them. The tests cover a typed pair, sheets in three formats run one after another, and
 * refusals that must leave the items unchanged.
 */
#include "shell/dispatching_shell_test.h"

#include "support/builders/item.h"
#include "support/lookup_pick.h"
#include "support/sheet_files.h"
#include "support/widget_driver.h"

#include "platform/db/query.h"
#include "widgets/code_edit.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using platform::MessageIcon;
using sheetfiles::Row;

// Both ways of processing, the typed pair and the posted sheet, end with this same text.
const QString kSuccess = QStringLiteral("Item Code Change/Combine processed successfully.");

class ItemChangeWindowTest : public shell_test::DispatchingShellTest {
protected:
    void SetUp() override
    {
        DispatchingShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The segments go in from the top down, since each lower one names its parents, and the
        // items below name all three.
        run("INSERT INTO ICSEG1 (Seg1ID) VALUES ('01')");
        run("INSERT INTO ICSEG2 (Seg2ID, Seg1ID) VALUES ('01-01', '01')");
        run("INSERT INTO ICSEG3 (Seg3ID, Seg1ID, Seg2ID) VALUES ('01-01-01', '01', '01-01')");
        for (const auto& [item, name] : std::vector<std::pair<const char*, const char*>>{
                 {"01-01-01-0001", "Ceiling fan"}, {"01-01-01-0002", "Table fan"}, {"01-01-01-0003", "Pedestal fan"}}) {
            testsupport::Item(item).description(name).seg1Id("01").seg2Id("01-01").seg3Id("01-01-01").insert(connection());
            // One receipt line per item gives each a count of 1 in items(). A rename must carry
            // the line along, and a combination must add the counts.
            run("INSERT INTO ICRECD (DocNo, LocID, ItemID, Qty) VALUES (1, 1, ?, 1)", {QString::fromLatin1(item)});
        }
        logIn(QStringLiteral("ADMIN"));
    }

    QWidget* openItemChange() { return openWindow(QStringLiteral("ItemChange"), QStringLiteral("frmItemChange")); }

    // The items as they stand, with the receipt lines naming each.
    QStringList items()
    {
        // The count comes from a subquery, so an item whose receipt lines were left behind under
        // the old code still appears, with 0. Ordering by code makes the result comparable as a
        // plain list.
        db::Query query(connection(), "SELECT i.ItemID, i.Descp, (SELECT COUNT(*) FROM ICRECD d WHERE d.ItemID = i.ItemID) "
                                      "AS Lines FROM ICITEM i ORDER BY i.ItemID");
        query.exec();
        QStringList rows;
        while (query.next())
            rows << QStringLiteral("%1 %2 %3").arg(query.text("ItemID"), query.text("Descp")).arg(query.integer("Lines"));
        return rows;
    }

    widgets::CodeEdit* codeBox(QWidget* window, const char* name) { return uidriver::child<widgets::CodeEdit>(window, name); }
    QPushButton* button(QWidget* window, const char* name) { return uidriver::child<QPushButton>(window, name); }
    QString status(QWidget* window) { return uidriver::child<QLabel>(window, "lblStatus")->text(); }
    platform::PromptCall lastPrompt() { return environment_->lastMessage(); }

    // Writes a workbook called Pairs with the given extension. The name is fixed, so a second call
    // with the same extension replaces the earlier file, which the test of a lost column relies
    // on. The second sheet, Old, has just one heading and no pairs, so reading it instead of the
    // first would show up as a missing column.
    QString pairsFile(const QString& extension, const std::vector<Row>& rows)
    {
        return sheetfiles::writeSheetFile(dir_.filePath(QStringLiteral("Pairs.") + extension),
                                          {{QStringLiteral("Pairs"), rows}, {QStringLiteral("Old"), {{QStringLiteral("FromItemID")}}}},
                                          QStringLiteral("Pairs"));
    }

    // The path must be queued before the click, because the click is what asks for it.
    void browse(QWidget* window, const QString& path)
    {
        environment_->prompts().choosePath(path);
        uidriver::click(window, "cmdBrowse");
    }

    QTemporaryDir dir_;
};

TEST_P(ItemChangeWindowTest, ASinglePairTypedKeyByKeyIsChangedAfterTheWarning)
{
    QWidget* window = openItemChange();
    ASSERT_NE(window, nullptr);
    // The focus checks further down hold only in an active window.
    ASSERT_TRUE(uidriver::showActive(*window));
    EXPECT_EQ(window->windowTitle(), "Item Change Utility");
    // The empty box shows its mask, two digits three times and then four, so codes are typed below
    // without the dashes.
    EXPECT_EQ(codeBox(window, "txtItemID")->text(), "__-__-__-____");

    // Nothing typed yet: refused, nothing runs.
    environment_->prompts().answer(MessageAnswer::Ok);
    uidriver::click(window, "cmdProcess");
    const QString refusal =
        "From Item Code must exists in item master and To Item code must not exists in item master file.";
    EXPECT_EQ(lastPrompt().text, refusal);
    EXPECT_EQ(lastPrompt().title, "Item Change");
    EXPECT_EQ(lastPrompt().icon, MessageIcon::Critical);

    // A from code the master lacks keeps the focus in its box.
    environment_->prompts().answer(MessageAnswer::Ok);
    // This row holds the code a second time without its dashes. The end of the test checks that
    // both columns have moved to the new code.
    run("INSERT INTO ICITEML (ItemID, item) VALUES ('01-01-01-0001', '0101010001')");
    uidriver::typeAndLeave(codeBox(window, "txtItemID"), "0101010099");
    EXPECT_EQ(lastPrompt().text, "Invalid input. Item code not found.");
    EXPECT_EQ(lastPrompt().title, "Item Change Utility");
    EXPECT_EQ(lastPrompt().icon, MessageIcon::Exclamation);
    EXPECT_EQ(uidriver::text(window, "txtDescp"), "Item Code Not Found.");
    EXPECT_EQ(QApplication::focusWidget(), codeBox(window, "txtItemID"));

    // Ten typed digits come back with dashes: 0101010001 reads 01-01-01-0001. The code exists this
    // time, so the focus is free to leave the box.
    uidriver::typeAndLeave(codeBox(window, "txtItemID"), "0101010001");
    EXPECT_EQ(codeBox(window, "txtItemID")->text(), "01-01-01-0001");
    EXPECT_EQ(uidriver::text(window, "txtDescp"), "Ceiling fan");
    EXPECT_NE(QApplication::focusWidget(), codeBox(window, "txtItemID"));

    // The lookup beside the to box fills it.
    uidriver::pickOnNextLookup("01-01-01-0003");
    // The pick was arranged beforehand because the lookup opens during this click.
    QTest::mouseClick(button(window, "cmdItemFind1"), Qt::LeftButton);
    // The window has to be active again after the lookup, or the focus check below would fail.
    ASSERT_TRUE(uidriver::showActive(*window));
    EXPECT_EQ(codeBox(window, "txtToItemID")->text(), "01-01-01-0003");
    EXPECT_EQ(QApplication::focusWidget(), codeBox(window, "txtToItemID"));

    // The to box only tells what the change will be.
    struct ToCase {
        const char* typed;
        const char* description;
    };
    // The order of the cases matters: the last one leaves 0101010009 in the box, and that is the
    // code processed below. It is not in the item master, so the run is a rename. Ending on
    // 0101010002 would ask for a change to a code that is already taken.
    for (const ToCase& c : std::vector<ToCase>{{"0101010002", "Table fan"}, {"0101010009", "Item Code Not Found."}}) {
        uidriver::typeAndLeave(codeBox(window, "txtToItemID"), QLatin1String(c.typed));
        EXPECT_EQ(uidriver::text(window, "txtToDescp"), c.description);
    }

    // No to the warning runs nothing.
    const QStringList before = items();
    // A single answer is enough here, since declining the warning must lead to no further message.
    environment_->prompts().answer(MessageAnswer::No);
    uidriver::click(window, "cmdProcess");
    EXPECT_EQ(lastPrompt().text, "You must take backup of SQL database before run this process.\n\nAre you sure you want to process?");
    EXPECT_EQ(lastPrompt().icon, MessageIcon::Question);
    EXPECT_EQ(items(), before);

    // Two answers are queued in the order they are asked for: Yes to the backup warning, then Ok
    // to the success message.
    environment_->prompts().answer(MessageAnswer::Yes).answer(MessageAnswer::Ok);
    uidriver::click(window, "cmdProcess");
    EXPECT_EQ(lastPrompt().text, kSuccess);
    EXPECT_EQ(lastPrompt().title, "Item Change Utility");
    EXPECT_EQ(lastPrompt().icon, MessageIcon::Information);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(codeBox(window, "txtToItemID")->text(), "01-01-01-0009");
    // 0001 has become 0009 with its description and its one receipt line, and the other two items
    // are untouched. The pick of 0003 made earlier left no trace, because the to box was typed
    // over afterwards.
    EXPECT_EQ(items(), (QStringList{"01-01-01-0002 Table fan 1", "01-01-01-0003 Pedestal fan 1", "01-01-01-0009 Ceiling fan 1"}));
    EXPECT_EQ(value("SELECT item FROM ICITEML WHERE ItemID = '01-01-01-0009'").toString(), "0101010009");
    EXPECT_TRUE(environment_->prompts().unexpected().isEmpty());
}

TEST_P(ItemChangeWindowTest, ASheetOfEachFormatRunsItsPairsInOneGo)
{
    QWidget* window = openItemChange();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uidriver::showActive(*window));
    EXPECT_EQ(status(window), "Ready.");
    EXPECT_FALSE(button(window, "cmdPost")->isEnabled());

    // Each sheet carries on from the codes the one before left; the xls
    // sheet combines an item into another.
    struct Case {
        // One run of a sheet: the file format, its rows with the headings first, and the items
        // expected once it has been posted.
        const char* extension;
        std::vector<Row> rows;
        QStringList after;
    };
    // The runs build on each other, so they cannot be reordered. The xlsx sheet turns 0001 and
    // 0002 into 0011 and 0012. The xls sheet then combines 0012 into 0003, whose lines go from 1
    // to 2, and renames 0011 to 0021, which the csv sheet renames to 0031. The headings differ in
    // case, and the first sheet also has a Note column and a row without a note, none of which may
    // stop it.
    const std::vector<Case> cases{
        {"xlsx",
         {{QStringLiteral("FromItemID"), QStringLiteral("TOITEMID"), QStringLiteral("Note")},
          {QStringLiteral("01-01-01-0001"), QStringLiteral("01-01-01-0011"), QStringLiteral("renamed")},
          {QStringLiteral("01-01-01-0002"), QStringLiteral("01-01-01-0012")}},
         {"01-01-01-0003 Pedestal fan 1", "01-01-01-0011 Ceiling fan 1", "01-01-01-0012 Table fan 1"}},
        {"xls",
         {{QStringLiteral("fromitemid"), QStringLiteral("toitemid")},
          {QStringLiteral("01-01-01-0012"), QStringLiteral("01-01-01-0003")},
          {QStringLiteral("01-01-01-0011"), QStringLiteral("01-01-01-0021")}},
         {"01-01-01-0003 Pedestal fan 2", "01-01-01-0021 Ceiling fan 1"}},
        {"csv",
         {{QStringLiteral("fromitemid"), QStringLiteral("toitemid")},
          {QStringLiteral("01-01-01-0021"), QStringLiteral("01-01-01-0031")}},
         {"01-01-01-0003 Pedestal fan 2", "01-01-01-0031 Ceiling fan 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        browse(window, pairsFile(QLatin1String(c.extension), c.rows));
        // The first sheet is chosen and read at once.
        EXPECT_EQ(uidriver::child<QComboBox>(window, "cboSheet")->currentText(), "Pairs");
        // The heading row is not a record, so the three rows of the xlsx sheet count as 2.
        const auto pairs = static_cast<int>(c.rows.size()) - 1;
        EXPECT_EQ(status(window), QStringLiteral("%1 record(s).").arg(pairs));
        ASSERT_TRUE(button(window, "cmdPost")->isEnabled());

        // The prompts of earlier runs are still in the list, so only the growth is checked.
        // Exactly one new message means that posting a sheet asks for no confirmation first.
        const auto shown = environment_->prompts().messages().size();
        environment_->prompts().answer(MessageAnswer::Ok);
        uidriver::click(window, "cmdPost");
        ASSERT_EQ(environment_->prompts().messages().size(), shown + 1);
        EXPECT_EQ(lastPrompt().text, kSuccess);
        EXPECT_EQ(items(), c.after);
        const Row& last = c.rows.back();
        // The status is left on the last pair run, which also shows that the pairs were taken in
        // sheet order. For the xls sheet that is 01-01-01-0011 to 01-01-01-0021.
        EXPECT_EQ(status(window), QStringLiteral("Updating item code %1 to %2 ...").arg(last[0].toString(), last[1].toString()));
        auto* progress = uidriver::child<QProgressBar>(window, "pBar");
        // The bar counts pairs and ends full: 2 of 2 for the xlsx and xls sheets, 1 of 1 for the
        // csv sheet.
        EXPECT_EQ(progress->maximum(), pairs);
        EXPECT_EQ(progress->value(), pairs);
        EXPECT_TRUE(window->isEnabled());
    }

    // Closed and opened again, the window starts afresh.
    const QPointer<QWidget> closed = window;
    uidriver::click(window, "cmdClose");
    // The QPointer turns null when the widget is destroyed. Waiting for that makes sure the window
    // opened next is a new one and not the old one, still holding its state.
    ASSERT_TRUE(uidriver::waitUntil([&closed] { return closed.isNull(); }, "the window to go"));
    window = openItemChange();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(status(window), "Ready.");
    EXPECT_FALSE(button(window, "cmdPost")->isEnabled());
    EXPECT_EQ(uidriver::text(window, "txtFile"), "");
    EXPECT_TRUE(environment_->prompts().unexpected().isEmpty());
}

TEST_P(ItemChangeWindowTest, ARefusedPairLeavesEveryItemAsItWasAndIsNamed)
{
    QWidget* window = openItemChange();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(uidriver::showActive(*window));

    // A sheet lacking a column cannot be posted.
    browse(window, pairsFile("xlsx", {{QStringLiteral("fromitemid"), QStringLiteral("to")},
                                      {QStringLiteral("01-01-01-0001"), QStringLiteral("01-01-01-0011")}}));
    auto* missing = uidriver::child<QComboBox>(window, "cboMissingCols");
    // The assertion stops the test before itemText(0) is read from an empty list.
    ASSERT_EQ(missing->count(), 1);
    EXPECT_EQ(missing->itemText(0), "TOITEMID");
    EXPECT_EQ(status(window), "Missing Columns Found.");
    EXPECT_FALSE(button(window, "cmdPost")->isEnabled());

    // A heading row alone: nothing runs, nothing is said.
    browse(window, pairsFile("csv", {{QStringLiteral("fromitemid"), QStringLiteral("toitemid")}}));
    EXPECT_EQ(status(window), "0 record(s).");
    // Post depends on the columns being there and not on the number of pairs, so a sheet without
    // pairs still enables it.
    ASSERT_TRUE(button(window, "cmdPost")->isEnabled());
    // This count is used again for the refused sheet further down, which works because posting the
    // empty sheet adds no message.
    const auto shown = environment_->prompts().messages().size();
    uidriver::click(window, "cmdPost");
    EXPECT_EQ(environment_->prompts().messages().size(), shown);
    EXPECT_TRUE(window->isEnabled());

    const QStringList before = items();
    // The third pair is the bad one, as the item master has no 0099. Two good pairs stand before
    // it and one after it, so the test can tell a run that is undone as a whole from one that
    // merely stops.
    browse(window, pairsFile("xls", {{QStringLiteral("fromitemid"), QStringLiteral("toitemid")},
                                     {QStringLiteral("01-01-01-0001"), QStringLiteral("01-01-01-0011")},
                                     {QStringLiteral("01-01-01-0002"), QStringLiteral("01-01-01-0012")},
                                     {QStringLiteral("01-01-01-0099"), QStringLiteral("01-01-01-0013")},
                                     {QStringLiteral("01-01-01-0003"), QStringLiteral("01-01-01-0014")}}));
    environment_->prompts().answer(MessageAnswer::Ok);
    uidriver::click(window, "cmdPost");
    ASSERT_EQ(environment_->prompts().messages().size(), shown + 1);
    // Rows are counted as in the sheet, starting with the heading as row 1, so the third pair is
    // in row 4.
    EXPECT_TRUE(lastPrompt().text.startsWith("Sheet Pairs, row 4: ")) << lastPrompt().text.toStdString();
    EXPECT_TRUE(lastPrompt().text.contains("01-01-01-0099")) << lastPrompt().text.toStdString();
    EXPECT_EQ(lastPrompt().title, "Error");
    EXPECT_EQ(lastPrompt().icon, MessageIcon::Critical);
    // The status stays on the pair that was refused, so the run did not go on to 0003.
    EXPECT_EQ(status(window), "Updating item code 01-01-01-0099 to 01-01-01-0013 ...");
    // The pairs for 0001 and 0002 came before the refused one, so equality here means that their
    // changes were taken back too.
    EXPECT_EQ(items(), before);
    EXPECT_TRUE(window->isEnabled());
    // A null override cursor means that any busy cursor set for the run was taken off again on the
    // failing path as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The sheet is read again at posting: one that has lost a column since
    // it was checked is refused, not run.
    const std::vector<Row> good{{QStringLiteral("fromitemid"), QStringLiteral("toitemid")},
                                {QStringLiteral("01-01-01-0001"), QStringLiteral("01-01-01-0011")}};
    browse(window, pairsFile("xlsx", good));
    ASSERT_TRUE(button(window, "cmdPost")->isEnabled());
    // This rewrites the same Pairs.xlsx behind the window's back. Without a new browse, the window
    // still has Post enabled from its first check.
    pairsFile("xlsx", {{QStringLiteral("fromitemid"), QStringLiteral("to")}, good[1]});
    environment_->prompts().answer(MessageAnswer::Ok);
    uidriver::click(window, "cmdPost");
    // Row 2 is the first row below the headings, where the missing column is first needed.
    EXPECT_EQ(lastPrompt().text, "Sheet Pairs, row 2, column toitemid: the sheet has no such column.");
    EXPECT_EQ(items(), before);
    EXPECT_TRUE(window->isEnabled());

    // A workbook that cannot be listed leaves Post as it was, but Post then
    // reads the file named, not the one read before.
    browse(window, pairsFile("xlsx", good));
    QFile broken(dir_.filePath(QStringLiteral("broken.xlsx")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Plain text under an xlsx name, so the file can be opened but not read as a workbook.
    broken.write("no workbook");
    broken.close();
    // This answer is for the error raised while browsing. Posting raises a second one, which needs
    // its own answer below.
    environment_->prompts().answer(MessageAnswer::Ok);
    browse(window, broken.fileName());
    EXPECT_EQ(lastPrompt().title, "Error");
    ASSERT_TRUE(button(window, "cmdPost")->isEnabled());
    environment_->prompts().answer(MessageAnswer::Ok);
    uidriver::click(window, "cmdPost");
    // The message must name the broken file. Had Post used the sheet read before, its good pair
    // would have turned 0001 into 0011 and the comparison of items below would fail.
    EXPECT_TRUE(lastPrompt().text.contains(broken.fileName())) << lastPrompt().text.toStdString();
    EXPECT_EQ(items(), before);
    EXPECT_TRUE(environment_->prompts().unexpected().isEmpty());
}

KESTRIX_BOTH_BACKENDS(ItemChangeWindowTest);

}  // namespace

/*
 * Drives the voucher import window the way a user would, from the dispatcher's "Vouchin" module to
 * the rows it stores. A sheet file is written to a temporary directory, handed to the window
 * through a scripted path prompt, read with cmdRef and imported with cmdSave. One test follows a
 * balanced voucher through three file formats, the other a file with missing columns and then one
 * whose amounts do not cancel. Database counts at the end show what was stored, so both tests lean
 * on the accounts and the login prepared by the fixture.
 */
#include "shell/dispatching_shell_test.h"

#include "platform/db/query.h"
#include "support/sheet_files.h"
#include "support/widget_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using sheetfiles::Row;

// Seeds the two accounts that the sheets name and logs in as ADMIN, the user that the stored
// voucher header is later checked against.
class VoucherImportWindowTest : public shell_test::DispatchingShellTest {
protected:
    void SetUp() override
    {
        DispatchingShellTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        run("INSERT INTO GLAMF (AccountID, AccountName) VALUES ('01-001-0001', 'Cash'), ('01-001-0002', 'Bank')");
        logIn(QStringLiteral("ADMIN"));
    }

    // Finds the window by object name among the visible top-level widgets. Returns null when none
    // matches, so callers assert on the result before using it.
    QWidget* openVoucherImport()
    {
        dispatcher_->openModule(QStringLiteral("Vouchin"));
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("frmVouchin") && window->isVisible())
                return window;
        }
        return nullptr;
    }

    // The voucher lines on the sheet "Lines", after a sheet of notes where
    // the format holds more than one.
    QString workbook(const std::vector<Row>& rows, const QString& extension = QStringLiteral("xlsx"))
    {
        // The path depends on the extension alone: a second call with "xlsx" writes to the same
        // Lines.xlsx, which lets a test change the data behind a window that already has the file
        // chosen.
        return sheetfiles::writeSheetFile(dir_.filePath(QStringLiteral("Lines.") + extension),
                                          {{QStringLiteral("Notes"), {{QStringLiteral("x")}}}, {QStringLiteral("Lines"), rows}},
                                          QStringLiteral("Lines"));
    }

    QTemporaryDir dir_;
};

TEST_P(VoucherImportWindowTest, BrowseGetDataAndImportStoreOneJournalVoucherFromEachFormat)
{
    // The two amounts cancel to zero, as one voucher must. The lower-case "narration" heading
    // checks that columns are matched without regard to case.
    const std::vector<Row> lines{
        {QStringLiteral("AccountID"), QStringLiteral("SubAccID"), QStringLiteral("narration"), QStringLiteral("Amount"),
         QStringLiteral("ChequeNo")},
        {QStringLiteral("01-001-0001"), 0, QStringLiteral("Opening cash"), 1234.56, QVariant()},
        {QStringLiteral("01-001-0002"), 0, QStringLiteral("Opening cash"), -1234.56, QStringLiteral("77")},
    };
    // The number of sheets the combo box should offer: "Notes" and "Lines" for the workbook
    // formats, a single one for csv.
    const struct {
        const char* extension;
        int sheets;
    } formats[] = {{"xlsx", 2}, {"xls", 2}, {"csv", 1}};
    // All formats store into the same database, so the expected counts grow with the passes: 1
    // after xlsx, 2 after xls, 3 after csv.
    int imported = 0;
    for (const auto& format : formats) {
        SCOPED_TRACE(format.extension);
        const QString path = workbook(lines, QLatin1String(format.extension));
        QWidget* window = openVoucherImport();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Import G/L Voucher");
        EXPECT_EQ(uidriver::child<QLabel>(window, "lblStatus")->text(), "Ready");

        // The answer must be in place before the click, because the click is what asks for the
        // path.
        environment_->prompts().choosePath(path);
        uidriver::click(window, "cmdBrowse");
        EXPECT_EQ(uidriver::text(window, "txtFile"), path);
        auto* sheets = uidriver::child<QComboBox>(window, "cboSheet");
        EXPECT_EQ(sheets->count(), format.sheets);
        // "Lines" is selected even where "Notes" comes first in the workbook.
        EXPECT_EQ(sheets->currentText(), "Lines");
        // Choosing a sheet reads nothing until "Get Data".
        EXPECT_EQ(uidriver::child<QLabel>(window, "lblStatus")->text(), "Ready");

        uidriver::click(window, "cmdRef");
        // The heading row is not a record: three rows in the sheet give two.
        EXPECT_EQ(uidriver::child<QLabel>(window, "lblStatus")->text(), "2 record(s).");
        EXPECT_EQ(uidriver::child<QComboBox>(window, "cboMissingCols")->count(), 0);
        auto* import = uidriver::child<QPushButton>(window, "cmdSave");
        ASSERT_TRUE(import->isEnabled());
        uidriver::click(window, "cmdSave");
        EXPECT_TRUE(environment_->prompts().messages().isEmpty()) << environment_->prompts().messages().join("; ").toStdString();
        // Once the lines are stored the button goes dead, so a second click cannot store the same
        // voucher again.
        EXPECT_FALSE(import->isEnabled());
        ++imported;
        EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH WHERE BookID = 'JV' AND AuditUser = 'ADMIN'").toInt(), imported);
        EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD WHERE ChequeNo = '77' AND Amount = -1234.56").toInt(), imported);
        // The pointer turns null when the window is destroyed. Waiting for that makes the next
        // pass start from a new window in its "Ready" state rather than from this one.
        const QPointer<QWidget> closed = window;
        uidriver::click(window, "cmdClose");
        ASSERT_TRUE(uidriver::waitUntil([&closed] { return closed.isNull(); }, "the window to go"));
    }
}

TEST_P(VoucherImportWindowTest, MissingColumnsAreListedAndARefusedImportStoresNothing)
{
    // Amount stands before SubAccID here, yet just the two absent columns are reported, so
    // headings are found by name and not by position.
    const QString path = workbook({
        {QStringLiteral("AccountID"), QStringLiteral("Amount"), QStringLiteral("SubAccID")},
        {QStringLiteral("01-001-0001"), 5, 0},
    });
    QWidget* window = openVoucherImport();
    ASSERT_NE(window, nullptr);
    environment_->prompts().choosePath(path);
    uidriver::click(window, "cmdBrowse");
    uidriver::click(window, "cmdRef");
    auto* missing = uidriver::child<QComboBox>(window, "cboMissingCols");
    // Fatal on a mismatch, since the item texts below mean nothing with another count.
    ASSERT_EQ(missing->count(), 2);
    EXPECT_EQ(missing->itemText(0), "Narration");
    EXPECT_EQ(missing->itemText(1), "ChequeNo");
    EXPECT_EQ(uidriver::child<QLabel>(window, "lblStatus")->text(), "Missing Columns Found.");
    EXPECT_FALSE(uidriver::child<QPushButton>(window, "cmdSave")->isEnabled());

    // Replaces the contents of the file that the window already points at. All columns are present
    // now, but 10 - 9 leaves 1.00, so the voucher does not balance.
    workbook({
        {QStringLiteral("AccountID"), QStringLiteral("SubAccID"), QStringLiteral("Narration"), QStringLiteral("Amount"),
         QStringLiteral("ChequeNo")},
        {QStringLiteral("01-001-0001"), 0, QStringLiteral("a"), 10, QVariant()},
        {QStringLiteral("01-001-0002"), 0, QStringLiteral("b"), -9, QVariant()},
    });
    // Reads the file again without browsing, which picks up the replaced rows.
    uidriver::click(window, "cmdRef");
    uidriver::click(window, "cmdSave");
    ASSERT_EQ(environment_->prompts().messages().size(), 1);
    EXPECT_EQ(environment_->prompts().calls().back().title, "SAVE");
    // Rows are counted as in the sheet, with the heading as row 1, so the first voucher line is
    // row 2.
    EXPECT_EQ(environment_->prompts().calls().back().text,
              "Sheet Lines, row 2, column Amount: the voucher that begins on this row sums to 1.00, not to zero.");
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), 0);
}

KESTRIX_BOTH_BACKENDS(VoucherImportWindowTest);

}  // namespace

/*
 * Drives the export and import windows through their own widgets and checks what they leave on
 * disk, in the settings and in the database. SetUp stores the transfer password and picks a file
 * in a temporary folder. The export test opens the written archive with that password, while the
 * import test builds its archive by a direct call and brings it back through the window. The
 * prompt messages add up during a test, so a later expectation also counts the earlier ones.
 */
#include "shell/shell_database_test.h"

#include "platform/protected_settings/protected_settings.h"
#include "platform/settings/app_settings.h"
#include "platform/zip/zip_archive.h"
#include "shell/transfer/transferdb/transfer_export.h"
#include "shell/transfer/transferdb/transfer_tables.h"
#include "shell/transfer/transferwindows/export_window.h"
#include "shell/transfer/transferwindows/import_window.h"
#include "support/widget_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using shell::transfer::ExportWindow;
using shell::transfer::ImportWindow;

const QString kWindowPassword = QStringLiteral("window-secret");

class TransferWindowsTest : public shell_test::AdminShellTest {
protected:
    void SetUp() override
    {
        // The base can skip the test or fail fatally, and neither ends this method by itself,
        // hence the check after the call.
        AdminShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The windows are given only the session, so the password has to be in this setting before
        // one of them runs.
        platform::ProtectedSettings().write(shell::transfer::kTransferPasswordSetting, kWindowPassword);
        file_ = QDir(folder_.path()).filePath("Send.zip");
    }

    // Clears the box by Delete first: typing nothing over a selection keeps it.
    void typeInto(QWidget* window, const char* box, const QString& text)
    {
        auto* edit = uidriver::child<QLineEdit>(window, box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        uidriver::typeAndLeave(edit, text);
    }

    QStringList messages() { return environment_->prompts().messages(); }

    QTemporaryDir folder_;
    QString file_;
};

TEST_P(TransferWindowsTest, TheExportWindowMakesAFileThatOpensWithThePasswordAndRemembersIt)
{
    // QPointer turns null when the widget is destroyed, which is how the wait below sees that the
    // window closed and deleted itself; a plain pointer would dangle.
    QPointer<ExportWindow> window = new ExportWindow(*session_);
    ASSERT_TRUE(uidriver::showActive(*window));
    EXPECT_EQ(window->windowTitle(), " Export Data");
    EXPECT_TRUE(uidriver::child<QLineEdit>(window, "txtExportFile")->text().endsWith("Send.zip"));

    typeInto(window, "txtExportFile", QString());
    uidriver::click(window, "cmdCopy");
    EXPECT_EQ(messages(), QStringList({"You must select export file."}));

    typeInto(window, "txtExportFile", file_);
    uidriver::click(window, "chkAccounts");
    uidriver::click(window, "cmdCopy");
    EXPECT_TRUE(uidriver::waitUntil([&] { return window.isNull(); }, "the window to close"));
    // Still the one message about the empty file name: a successful export adds none.
    EXPECT_EQ(messages().size(), 1);

    QTemporaryDir unpacked;
    EXPECT_EQ(platform::unpackFiles(file_, unpacked.path(), kWindowPassword).size(), 1);
    // A wrong password has to throw, not give an empty list.
    EXPECT_THROW(platform::unpackFiles(file_, unpacked.path(), "guess"), core::Error);

    QPointer<ExportWindow> again = new ExportWindow(*session_);
    EXPECT_EQ(uidriver::child<QLineEdit>(again, "txtExportFile")->text(), file_);
    // This window was never shown or closed, so the test deletes it itself.
    delete again;
}

TEST_P(TransferWindowsTest, TheImportWindowChecksItsFileAndEndsWithASummary)
{
    // This row is exported, deleted and then imported again, which is what makes Inserted=1 at the
    // end.
    run("INSERT INTO ICLOC (LocID, LocName, SysDate, dbid) VALUES (4, 'Far shop', '20260105', 9)");
    shell::transfer::ExportRequest request;
    request.target = file_;
    request.password = kWindowPassword;
    request.toDay = 20261231;
    // Accepts each group, so the ICLOC row is exported whichever group carries it.
    request.included = [](shell::transfer::ExportGroup) { return true; };
    shell::transfer::exportTransferFile(session_->openedConnection(), request);
    session_->openedConnection().close();
    run("DELETE FROM ICLOC WHERE LocID = 4");
    // Both connections are closed before the window opens, this one only after the delete has run.
    connection().close();

    QPointer<ImportWindow> window = new ImportWindow(*session_);
    ASSERT_TRUE(uidriver::showActive(*window));
    EXPECT_EQ(uidriver::child<QLabel>(window, "lblData")->text(), "Inserted=0, Updated=0");
    EXPECT_TRUE(uidriver::child<QCheckBox>(window, "chkUpdate")->isChecked());
    typeInto(window, "txtImportFile", QString());
    uidriver::click(window, "cmdCopy");
    typeInto(window, "txtImportFile", file_ + ".missing");
    uidriver::click(window, "cmdCopy");
    EXPECT_EQ(messages(), QStringList({"You must select import file.", "File not found."}));

    typeInto(window, "txtImportFile", file_);
    uidriver::click(window, "cmdCopy");
    EXPECT_TRUE(uidriver::waitUntil([&] { return window.isNull(); }, "the window to close"));
    // Two refusals and the summary make three; the assertion also guards the index 2 used next.
    ASSERT_EQ(messages().size(), 3);
    EXPECT_TRUE(messages()[2].startsWith("Inserted=1, Updated=0, Kept=")) << messages()[2].toStdString();
    EXPECT_EQ(value("SELECT LocName FROM ICLOC WHERE LocID = 4").toString(), "Far shop");
    EXPECT_EQ(platform::AppSettings().get("Kestrix", "Settings", "ImportFile"), file_);
}

KESTRIX_BOTH_BACKENDS(TransferWindowsTest);

}  // namespace

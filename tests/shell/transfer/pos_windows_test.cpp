/*
 * Drives the export and branch import windows as a user would, by clicks on named controls, and
 * checks the files, settings and sale they leave behind. SetUp fills the database; answers to the
 * path prompts are queued before the click that asks for them, and messages() lists the prompts
 * shown. The windows are held by QPointer, which turns null on deletion, so a test can wait until
 * a closed window is really gone.
 */
#include "shell/shell_database_test.h"

#include "platform/protected_settings/protected_settings.h"
#include "platform/zip/zip_archive.h"
#include "shell/transfer/branchwindow/branch_import_window.h"
#include "shell/transfer/poswindow/pos_export_window.h"
#include "support/widget_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::MessageAnswer;
using shell::transfer::BranchImportWindow;
using shell::transfer::PosExportWindow;

class PosWindowsTest : public shell_test::AdminShellTest {
protected:
    void SetUp() override
    {
        AdminShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The trailing blank of "Retail " has to be gone from the list, which shows "Retail
        // (RET)".
        run("INSERT INTO ICPRC (PriceList, PriceListName) VALUES ('RET', 'Retail '), ('WHL', 'Wholesale')");
        run("INSERT INTO ICITEM (ItemID, Descp, stockunit) VALUES ('01-001', 'Tea', 'Kg')");
        // The one price is in WHL, so the export gives an item line only if the second list is
        // chosen.
        run("INSERT INTO ICPRIC (PriceList, ItemID, Price, SysDate) VALUES ('WHL', '01-001', 9, '20260101')");
        run("INSERT INTO PSRECTYP (LocID, PayModeID, Descp) VALUES (1, 1, 'Cash')");
        // Closed so that the fixture holds no connection while a window works through its session;
        // later calls to run() and value() use it again.
        connection().close();
    }
    QStringList messages() { return environment_->prompts().messages(); }

    QTemporaryDir exportFolder_;
};

TEST_P(PosWindowsTest, TheBranchSetIsExportedAndTheChoicesAreRememberedOnClosing)
{
    // Stored before the window is made; unpacking with the same password below shows that the
    // export took it from here.
    platform::ProtectedSettings().write("ZipPswd", "till-secret");
    QPointer<PosExportWindow> window = new PosExportWindow(*session_);
    ASSERT_TRUE(uidriver::showActive(*window));
    EXPECT_EQ(messages(), QStringList());
    auto* prices = uidriver::child<QComboBox>(window, "cboPriceList");
    EXPECT_EQ(prices->itemText(0), "Retail (RET)");
    EXPECT_EQ(uidriver::child<QComboBox>(window, "cboFolder")->currentText(), PosExportWindow::dataFolder());
    EXPECT_FALSE(uidriver::child<QCheckBox>(window, "chkDisc")->isChecked());

    environment_->prompts().choosePath(exportFolder_.path());
    uidriver::click(window, "cmdBrowse");
    prices->setCurrentIndex(1);
    uidriver::click(window, "chkFromDate");
    uidriver::click(window, "chkMOP");
    uidriver::click(window, "cmdExport");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front(), "Successfully created file " + QDir(exportFolder_.path()).filePath("Send.Zip"));

    QTemporaryDir unpacked;
    const QStringList files = platform::unpackFiles(QDir(exportFolder_.path()).filePath("Send.Zip"), unpacked.path(), "till-secret");
    // The items, the payment modes asked for by chkMOP, and the import log.
    EXPECT_EQ(files.size(), 3);
    QFile items(QDir(unpacked.path()).filePath("tbmf.txt"));
    ASSERT_TRUE(items.open(QIODevice::ReadOnly));
    EXPECT_TRUE(items.readAll().contains("\r\n01-001,Tea,9,Kg,,,01-001\r\n"));

    window->close();
    EXPECT_TRUE(uidriver::waitUntil([&] { return window.isNull(); }, "the window to close"));
    QFile folders(PosExportWindow::foldersFile());
    ASSERT_TRUE(folders.open(QIODevice::ReadOnly));
    // The folder list holds one folder a line, each ended by CR LF: the default first, then the
    // one browsed to.
    EXPECT_EQ(folders.readAll(), (PosExportWindow::dataFolder() + "\r\n" + exportFolder_.path() + "\r\n").toLocal8Bit());

    QPointer<PosExportWindow> again = new PosExportWindow(*session_);
    EXPECT_EQ(uidriver::child<QComboBox>(again, "cboPriceList")->currentIndex(), 1);
    // The folder used last is chosen again, although it stands second in the list.
    EXPECT_EQ(uidriver::child<QComboBox>(again, "cboFolder")->currentText(), exportFolder_.path());
    EXPECT_TRUE(uidriver::child<QCheckBox>(again, "chkMOP")->isChecked());
    EXPECT_TRUE(uidriver::child<QCheckBox>(again, "chkFromDate")->isChecked());
    // This window was not shown or closed, so the test deletes it itself.
    delete again;
}

TEST_P(PosWindowsTest, TheBranchImportWindowShowsTheDayAndWritesItsSale)
{
    // The branch's location, which its sale is checked against.
    run("INSERT INTO ICLOC (LocID, LocName) VALUES (12, 'North branch')");
    connection().close();
    QTemporaryDir source;
    // Rewrites the same fbMSale.txt for each zip, so it truncates first, and closes the file
    // before packing so that its bytes are on disk. An ASSERT in here leaves the lambda, not the
    // test.
    const auto zipOf = [&](const QString& zip, const QByteArray& sales) {
        QFile file(QDir(source.path()).filePath("fbMSale.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("billno,branchid,docdate,itemid,unit,qty,amount,disc,taxper\r\n" + sales);
        file.close();
        platform::packFiles(zip, {file.fileName()});
    };
    const QString empty = QDir(source.path()).filePath("empty.zip");
    const QString day = QDir(source.path()).filePath("day.zip");
    // A header without sales: the window has to say so and keep Import disabled, yet still accept
    // another file.
    zipOf(empty, {});
    zipOf(day, "B1,12,05/03/2024,01-001,Kg,4,100,10,15\r\n");

    QPointer<BranchImportWindow> window = new BranchImportWindow(*session_);
    ASSERT_TRUE(uidriver::showActive(*window));
    environment_->prompts().choosePath(empty);
    uidriver::click(window, "cmdBrowse");
    EXPECT_EQ(uidriver::child<QLabel>(window, "lblStatus")->text(), "No data found for import");
    EXPECT_FALSE(uidriver::child<QPushButton>(window, "cmdImport")->isEnabled());

    environment_->prompts().choosePath(day);
    uidriver::click(window, "cmdBrowse");
    EXPECT_EQ(uidriver::child<QLineEdit>(window, "txtLocID")->text(), "12");
    // The file holds one sale, so both date boxes show its day.
    EXPECT_EQ(uidriver::child<QLineEdit>(window, "txtDate1")->text(), "05/03/2024");
    EXPECT_EQ(uidriver::child<QLineEdit>(window, "txtDate2")->text(), "05/03/2024");
    EXPECT_EQ(uidriver::child<QLabel>(window, "lblStatus")->text(), "Ready.");
    uidriver::click(window, "cmdImport");
    EXPECT_TRUE(uidriver::waitUntil([&] { return window.isNull(); }, "the window to close"));
    EXPECT_EQ(messages(), QStringList({"Document Number 1 successfully saved."}));
    // 100 less the discount of 10 plus tax of 15 makes 105. The tax is reckoned on the full 100;
    // 15 percent of the remaining 90 would give 103.5.
    EXPECT_EQ(value("SELECT totamt FROM PSSALEH WHERE LocID = 12 AND DocNo = 1").toDouble(), 105);
}

KESTRIX_BOTH_BACKENDS(PosWindowsTest);

}  // namespace

/*
 * Drives the duplex copy tool as a user would, from the login and its permission list through
 * Refresh and Save to the export into a workbook. The companies come from DuplexCompaniesTest, and
 * expected counts follow from its vouchers. Dialog handlers and prompt answers are set up before
 * the action that needs them. Apart from the login test, the window is built directly on the two
 * companies, so the permission list plays no part there.
 */
#include "duplex_companies.h"
#include "security_test_environment.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/workbook_opener.h"
#include "security/security.h"
#include "support/widget_driver.h"
#include "tools/duplex/copy_login.h"
#include "tools/duplex/duplex_window.h"
#include "tools/duplex/permitted_users.h"
#include "tools/duplex/voucher_sheet.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using platform::MessageAnswer;
using uidriver::child;

// Records the workbooks Export opens, so none opens on the desktop.
class RecordedWorkbooks {
public:
    // The installed opener captures this object, which therefore has to stay in place until the
    // destructor restores the previous opener. `opened` and `opens` are declared before previous_,
    // so they are ready by the time the opener is installed.
    RecordedWorkbooks()
        : previous_(platform::installWorkbookOpener([this](const QString& path) {
              // The path is recorded even when the opener is to report failure, so the destructor
              // removes that file too.
              opened << path;
              return opens;
          }))
    {
    }
    ~RecordedWorkbooks()
    {
        for (const QString& path : opened)
            QFile::remove(path);
        platform::installWorkbookOpener(previous_);
    }

    QStringList opened;
    bool opens = true;

private:
    platform::WorkbookOpener previous_;
};

class DuplexWindowTest : public duplex_test::DuplexCompaniesTest {
protected:
    void SetUp() override
    {
        // The base may have skipped or failed, and its return does not end this function, hence
        // the check that follows.
        DuplexCompaniesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        environment_.createStore();
        environment_.addUser(QStringLiteral("CLERK"), QStringLiteral("Secret"));
        // Source first, then destination: the login test expects the companies in this order.
        addProfile("SRC", "Source Co", sourceConnectionString());
        addProfile("DES", "Destination Co", connectionString());
    }

    void addProfile(const char* id, const char* description, const QString& connection)
    {
        security::StoreProfile profile;
        profile.databaseId = QLatin1String(id);
        // The profile type has to match the connection string, which belongs to a file on SQLite
        // and to a server otherwise.
        profile.databaseType = int(backend() == db::Backend::SQLite ? security::DatabaseType::File
                                                                     : security::DatabaseType::Server);
        profile.description = QLatin1String(description);
        profile.connectionString = connection;
        environment_.addProfile(profile);
    }

    // The login as CLERK types it.
    std::optional<std::vector<duplex::CompanyEntry>> logIn()
    {
        // Registered before logInToCopy, which blocks in the dialog until the handler has closed
        // it.
        uidriver::onNextModal([](QWidget* login) {
            EXPECT_TRUE(uidriver::showActive(*login));
            uidriver::typeAndLeave(child<QLineEdit>(login, "txtUser"), QStringLiteral("clerk"));
            uidriver::typeAndLeave(child<QLineEdit>(login, "txtPswd"), QStringLiteral("Secret"));
            uidriver::click(child<QPushButton>(login, "cmdOk"));
            // A logon that did not go through must not leave the test waiting.
            if (auto* dialog = qobject_cast<QDialog*>(login); dialog && dialog->isVisible())
                dialog->reject();
        });
        security::Security security;
        return duplex::logInToCopy(security);
    }

    void openWindow()
    {
        window_ = std::make_unique<duplex::DuplexWindow>(
            std::vector<duplex::CompanyEntry>{{"Source Co", sourceConnectionString()},
                                              {"Destination Co", connectionString()}});
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(uidriver::showActive(*window_));
    }

    // Selects an entry by typing its first letter while the list has the focus: "S" finds Source
    // Co and "D" finds Destination Co.
    void pick(const char* list, const char* firstLetters)
    {
        auto* combo = child<QComboBox>(window_.get(), QLatin1String(list));
        combo->setFocus();
        uidriver::type(QLatin1String(firstLetters));
    }

    void typeDate(const char* picker, const char* dayMonthYear)
    {
        auto* date = child<widgets::DatePicker>(window_.get(), QLatin1String(picker));
        // Clicking near the left edge starts the entry at the day, so that the typed day, month
        // and year land in order. The Tab afterwards leaves the field and completes the entry.
        uidriver::click(date, Qt::LeftButton, QPoint(4, date->height() / 2));
        uidriver::type(QLatin1String(dayMonthYear));
        uidriver::press(Qt::Key_Tab);
    }

    void chooseMarch()
    {
        pick("cboSrc", "S");
        // The start date comes first, since typing it can move the end date along, as the Save
        // test shows; an end date typed earlier could be overwritten.
        pick("cboDes", "D");
        typeDate("dtpFromDate", "01Mar2010");
        typeDate("dtpToDate", "31Mar2010");
    }

    void press(const char* button) { uidriver::click(child<QPushButton>(window_.get(), QLatin1String(button))); }

    void showTab(int tab)
    {
        auto* bar = child<QTabBar>(window_.get(), QString());
        uidriver::click(bar, Qt::LeftButton, bar->tabRect(tab).center());
    }

    int currentTab() { return child<QTabWidget>(window_.get(), "SSTab1")->currentIndex(); }
    // Starts at 1, because the fixture gives the destination one voucher of its own.
    int destinationHeaders() { return value("SELECT COUNT(*) FROM GLTRH").toInt(); }

    security_test::SecurityTestEnvironment environment_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
    std::unique_ptr<duplex::DuplexWindow> window_;
};

const QString confirmation =
    QStringLiteral("Are you sure you want to import data from \r\n\r\nSource Co\r\n to \r\nDestination Co");

TEST_P(DuplexWindowTest, ALoginNotOnTheMachinesListIsRefused)
{
    prompts_->answer(MessageAnswer::Ok);
    // No DuplexUsers value is set yet, so even a correct name and password are turned away.
    EXPECT_FALSE(logIn().has_value());
    ASSERT_EQ(prompts_->calls().size(), 1) << prompts_->messages().join('|').toStdString();
    EXPECT_EQ(prompts_->calls()[0].text, duplex::noRightsMessage);
    EXPECT_EQ(prompts_->calls()[0].title, QStringLiteral("Copy"));

    // Differs from the stored CLERK in letter case and has a space after the comma; the login has
    // to match all the same.
    environment_.setMachineValue(QStringLiteral("DuplexUsers"), QStringLiteral("Audit, Clerk"));
    const auto companies = logIn();
    ASSERT_TRUE(companies.has_value());
    ASSERT_EQ(companies->size(), 2u);
    EXPECT_EQ((*companies)[0].description, QStringLiteral("Source Co"));
    EXPECT_EQ((*companies)[1].connectionString, connectionString());
    // Still the one message from the refusal: the permitted login asked nothing.
    EXPECT_EQ(prompts_->calls().size(), 1);
    EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join('|').toStdString();
}

TEST_P(DuplexWindowTest, SaveCopiesWhatRefreshListed)
{
    openWindow();
    auto* save = child<QPushButton>(window_.get(), "cmdSave");
    EXPECT_FALSE(save->isVisible());
    pick("cboSrc", "S");
    pick("cboDes", "D");
    showTab(1);
    EXPECT_TRUE(save->isVisible());
    // Yes confirms the copy and Ok closes the notice that follows. Nothing has been listed yet, so
    // Save finds nothing to copy.
    prompts_->answer(MessageAnswer::Yes).answer(MessageAnswer::Ok);
    press("cmdSave");
    EXPECT_EQ(prompts_->messages(), (QStringList{confirmation, QStringLiteral("Nothing to Save.")}));
    EXPECT_EQ(prompts_->calls().back().title, QStringLiteral("Save"));
    EXPECT_EQ(destinationHeaders(), 1);

    showTab(0);
    EXPECT_FALSE(save->isVisible());
    typeDate("dtpFromDate", "01Mar2010");
    // The end date has followed the start date to 1 March, which is why it is typed afterwards.
    EXPECT_EQ(child<widgets::DatePicker>(window_.get(), "dtpToDate")->date(), QDate(2010, 3, 1));
    typeDate("dtpToDate", "31Mar2010");
    press("cmdRef");
    EXPECT_EQ(currentTab(), 1);
    auto* grid = child<QTableWidget>(window_.get(), "tdbData");
    // Three lines of the first March voucher and two of the second; the April voucher lies outside
    // the dates.
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), QStringLiteral("DocDate"));
    EXPECT_EQ(grid->item(0, 5)->text(), QStringLiteral("02-Mar-2010"));
    EXPECT_EQ(grid->item(4, 11)->text(), QStringLiteral("line 2 of 17000000002"));
    // The last line of a two-line voucher balances a single 100.
    EXPECT_EQ(grid->item(4, 12)->text(), QStringLiteral("-100.00"));
    EXPECT_TRUE(grid->item(4, 13)->text().isEmpty());

    prompts_->answer(MessageAnswer::Yes);
    press("cmdSave");
    EXPECT_EQ(prompts_->messages().size(), 3) << "a copy that went through says nothing";
    // One voucher was there and two were copied. The lines add up the same way: 2 + 5 = 7.
    EXPECT_EQ(destinationHeaders(), 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 7);
    // The destination already has JV 5, so the copies become 6 and 7 instead of keeping the
    // source's 1 and 2.
    EXPECT_EQ(value("SELECT MAX(DocNo) FROM GLTRH").toInt(), 7);
    auto* progress = child<QProgressBar>(window_.get(), "pBar");
    // Progress is counted in lines, not vouchers.
    EXPECT_EQ(progress->maximum(), 5);
    EXPECT_EQ(progress->value(), 5);

    prompts_->answer(MessageAnswer::No);
    press("cmdSave");
    EXPECT_EQ(destinationHeaders(), 3) << "No copies nothing";
    EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join('|').toStdString();
}

TEST_P(DuplexWindowTest, ExportOpensAWorkbookOfTheSourceLines)
{
    RecordedWorkbooks workbooks;
    openWindow();
    // Pressed before any company is chosen, so no workbook may be made.
    press("cmdShow");
    EXPECT_TRUE(workbooks.opened.isEmpty()) << "no source company, no export";

    chooseMarch();
    press("cmdShow");
    ASSERT_EQ(workbooks.opened.size(), 1);
    EXPECT_TRUE(workbooks.opened[0].endsWith(QStringLiteral(".xlsx")));
    const QString path = workbooks.opened[0];
    const platform::Sheet sheet = platform::readSheet(path, platform::sheetNames(path).front());
    EXPECT_EQ(sheet.headings, duplex::sourceColumns());
    ASSERT_EQ(sheet.rows.size(), 5u);
    // Finds a cell by its heading, so the checks below need no column numbers.
    const auto cell = [&](std::size_t row, const char* column) {
        return sheet.rows[row].cell(sheet.column(QLatin1String(column)));
    };
    // The long ID has to appear with all its digits, not rounded or in exponent form.
    EXPECT_EQ(cell(0, "DetID").shown(), QStringLiteral("17000000001"));
    EXPECT_EQ(cell(0, "DocDate").shown(), QStringLiteral("02-Mar-2010"));
    EXPECT_EQ(cell(2, "Amount").kind(), platform::SheetCell::Kind::Number);
    // The third line balances the two lines of 100 before it.
    EXPECT_EQ(cell(2, "Amount").shown(), QStringLiteral("-200"));
    // Row 3 is the first line of the second voucher: 17000000002 times ten, plus 1.
    EXPECT_EQ(cell(3, "DetailID").shown(), QStringLiteral("170000000021"));
    // addVoucher stores NULL as the cheque number and sets no LocID; both have to come out as
    // empty cells.
    EXPECT_TRUE(cell(3, "ChequeNo").isEmpty());
    EXPECT_TRUE(cell(3, "LocID").isEmpty());
    EXPECT_EQ(currentTab(), 0) << "Export leaves the tab as it is";
    EXPECT_TRUE(prompts_->calls().isEmpty());

    // From here the opener reports failure, and Export has to show an error naming its procedure
    // and form.
    workbooks.opens = false;
    prompts_->answer(MessageAnswer::Ok);
    press("cmdShow");
    ASSERT_EQ(prompts_->calls().size(), 1);
    EXPECT_TRUE(prompts_->calls()[0].text.endsWith(QStringLiteral(" in procedure cmdShow_Click of Form frmCopy")))
        << prompts_->calls()[0].text.toStdString();
    EXPECT_EQ(prompts_->calls()[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join('|').toStdString();
}

// Runs every test of this fixture once for each back end.
KESTRIX_BOTH_BACKENDS(DuplexWindowTest);

}  // namespace

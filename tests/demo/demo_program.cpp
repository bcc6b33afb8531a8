/*
 * Starts the whole program on a freshly built demo company so that tests can open its windows.
 * SetUp prepares the settings, the security store and the company database, closes its own
 * connection, loads the program's libraries and has a session open the company before it shows the
 * main window. TearDown undoes this from the windows inwards. The free functions help a test reach
 * the control inside an opened window and the texts of a previewed report.
 */
#include "demo_program.h"

#include "support/configuration_value.h"

#include "common/report_wrapper/report_page_view.h"
#include "common/report_wrapper/report_viewer.h"
#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "platform/db/row_writer.h"
#include "platform/settings/registry_value.h"
#include "program_library_names.h"
#include "report/engine/report_document.h"
#include "security/security_store.h"
#include "security/shared_data_folder.h"
#include "shell/company_session.h"
#include "shell/item_list_view.h"
#include "shell/list_item.h"
#include "shell/main_window.h"
#include "shell/navigation_catalogue.h"
#include "shell/navigation_node.h"
#include "shell/program_libraries.h"
#include "shell/sited_window.h"
#include "support/widget_driver.h"
#include "widgets/host_window.h"
#include "widgets/module_control.h"

#include <QApplication>
#include <QDate>
#include <QDir>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the global
// namespace with QString; inside demo_test it would not be found.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace demo_test {

void loadProgramLibraries()
{
    // Static, so the object is made once and outlives the single test; load is called again for
    // each one.
    static shell::ProgramLibraries libraries(programLibraryNames());
    libraries.load();
}

widgets::ModuleControl* controlOf(QWidget* window)
{
    if (auto* host = qobject_cast<widgets::HostWindow*>(window))
        return host->control();
    if (auto* sited = qobject_cast<shell::SitedWindow*>(window))
        return sited->control();
    // A window that is neither a host nor a sited window has no control to give, so callers must
    // expect null.
    return nullptr;
}

QStringList previewedTexts()
{
    common::ReportViewer* viewer = nullptr;
    // The lambda stores the visible viewer it finds. If the wait fails, the expectation is
    // recorded but the function goes on with a null viewer and returns an empty list.
    EXPECT_TRUE(uidriver::waitUntil(
        [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<common::ReportViewer*>(window); v && v->isVisible())
                    viewer = v;
            return viewer != nullptr;
        },
        "the report's preview"));
    if (!viewer || !viewer->pageView()->document())
        return {};
    const QStringList texts = viewer->pageView()->document()->allTexts();
    viewer->close();
    return texts;
}

ProgramSettings::ProgramSettings()
{
    testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, QStringLiteral("Reports"),
                                       QCoreApplication::applicationDirPath() + QStringLiteral("/reports/"));
}

DemoProgramTest::DemoProgramTest() = default;
// Defined here because a unique_ptr needs the complete type of what it destroys, and this file
// includes both the session and the main window.
DemoProgramTest::~DemoProgramTest() = default;

void DemoProgramTest::SetUp()
{
    CompanyDatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // The security store the rights windows read.
    const QString sharedData = QDir(settings_.folder()).filePath(QStringLiteral("Database"));
    ASSERT_TRUE(QDir().mkpath(sharedData));
    testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, QStringLiteral("SharedData"), sharedData);
    security::SecurityStore::create(security::storeFileIn(sharedData), security::SecurityStore::schemaScriptPath());
    const QDate today = QDate::currentDate();
    // The fiscal year is the current calendar year, so business dated today falls inside it.
    db::RowWriter(connection(), QStringLiteral("GLSetup"))
        .insert({{QStringLiteral("CompanyID"), QStringLiteral("DEMO")},
                 {QStringLiteral("CompanyName"), QStringLiteral("Demo Company")},
                 {QStringLiteral("FiscalStartDate"), QDate(today.year(), 1, 1)},
                 {QStringLiteral("FiscalEndDate"), QDate(today.year(), 12, 31)},
                 {QStringLiteral("SaveOnCommit"), 1},
                 {QStringLiteral("DbID"), 7}});
    demo::buildDemoCompany(connection());
    // Closed once the demo is written; the session is handed the connection string below, not this
    // connection.
    connection().close();
    loadProgramLibraries();

    // The login as its window leaves it, after the store is found.
    session_ = std::make_unique<shell::CompanySession>([this](security::Security& security) {
        security.init({});
        security.setLoginSucceed(true);
        security.setUser(QStringLiteral("ADMIN"));
        security.setCompanyId(QStringLiteral("DEMO"));
        security.setCompanyName(QStringLiteral("Demo Company"));
        security.setReturnConnectionString(connectionString());
    });
    ASSERT_EQ(session_->openCompany(), shell::CompanySession::Outcome::Opened);
    window_ = std::make_unique<shell::MainWindow>(*session_);
    window_->show();
    ASSERT_TRUE(prompts_.calls().isEmpty()) << prompts_.messages().join(u'\n').toStdString();
}

void DemoProgramTest::TearDown()
{
    closeOpenedWindows();
    // The main window was built on the session by reference, so it has to go first.
    window_.reset();
    session_.reset();
    CompanyDatabaseTest::TearDown();
}

QList<QWidget*> DemoProgramTest::visibleWindows() const
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget != window_.get())
            windows << widget;
    }
    return windows;
}

QStringList DemoProgramTest::menuKeys()
{
    QStringList keys;
    for (const shell::NavigationNode& node : shell::navigationNodes()) {
        window_->fillModuleList(node.key);
        for (const shell::ListItem& item : window_->itemList().items()) {
            // An item listed under several nodes is kept once, at its first place. Afterwards the
            // window's list still shows the last node.
            if (!keys.contains(item.key))
                keys << item.key;
        }
    }
    return keys;
}

void DemoProgramTest::closeOpenedWindows()
{
    // visibleWindows returns a list of its own, so closing a window does not disturb the loop.
    for (QWidget* window : visibleWindows())
        window->close();
    // Objects given to deleteLater wait for an event loop to delete them. Sending those events now
    // destroys them while the main window and the session still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace demo_test

#include "support/backend_fixture.h"
#include "support/configuration_value.h"
#include "support/temporary_settings.h"

#include "core/decimal.h"
#include "demo/demo_company.h"
#include "platform/db/connection.h"
#include "platform/db/row_writer.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/settings/registry_value.h"
#include "program_library_names.h"
#include "security/security_store.h"
#include "security/shared_data_folder.h"
#include "shell/company_session.h"
#include "shell/dispatcher.h"
#include "shell/item_list_view.h"
#include "shell/list_item.h"
#include "shell/main_window.h"
#include "shell/navigation_catalogue.h"
#include "shell/navigation_node.h"
#include "shell/program_libraries.h"
#include "shell/sited_window.h"
#include "widgets/control_registry.h"
#include "widgets/host_window.h"
#include "widgets/module_control.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QMetaProperty>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

// The program's control libraries, loaded once for the suite as the
// program loads them behind its splash.
void loadProgramLibraries()
{
    static shell::ProgramLibraries libraries(programLibraryNames());
    libraries.load();
}

// Whether a message is the dispatcher's word for a screen not built yet.
bool saysNotBuilt(const QString& text)
{
    const QString marker = QStringLiteral("\x01");
    const QStringList around = shell::Dispatcher::notBuiltMessage(marker).split(marker);
    return text.startsWith(around.first()) && text.endsWith(around.last());
}

widgets::ModuleControl* controlOf(QWidget* window)
{
    if (auto* host = qobject_cast<widgets::HostWindow*>(window))
        return host->control();
    if (auto* sited = qobject_cast<shell::SitedWindow*>(window))
        return sited->control();
    return nullptr;
}

// Settings of a test's own, with the program's report files, and prompts
// that record every box.
class ProgramSettings {
public:
    ProgramSettings()
    {
        testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, QStringLiteral("Reports"),
                                           QCoreApplication::applicationDirPath() + QStringLiteral("/reports/"));
    }

    QString folder() const { return folder_.path(); }
    platform::ScriptedPrompts& prompts() { return *prompts_; }

private:
    QTemporaryDir folder_;
    testsupport::TemporarySettings settings_{folder_.path()};
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

// The demo company as a first start makes it, on each back end, opened by
// ADMIN in the main window with the program's control libraries loaded.
class MenuItemsTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The security store the rights windows read.
        const QString sharedData = QDir(settings_.folder()).filePath(QStringLiteral("Database"));
        ASSERT_TRUE(QDir().mkpath(sharedData));
        testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, QStringLiteral("SharedData"),
                                           sharedData);
        security::SecurityStore::create(security::storeFileIn(sharedData),
                                        security::SecurityStore::schemaScriptPath());
        const QDate today = QDate::currentDate();
        db::RowWriter(connection(), QStringLiteral("GLSetup"))
            .insert({{QStringLiteral("CompanyID"), QStringLiteral("DEMO")},
                     {QStringLiteral("CompanyName"), QStringLiteral("Demo Company")},
                     {QStringLiteral("FiscalStartDate"), QDate(today.year(), 1, 1)},
                     {QStringLiteral("FiscalEndDate"), QDate(today.year(), 12, 31)},
                     {QStringLiteral("SaveOnCommit"), 1},
                     {QStringLiteral("DbID"), 7}});
        demo::buildDemoCompany(connection());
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

    void TearDown() override
    {
        closeOpenedWindows();
        window_.reset();
        session_.reset();
        CompanyDatabaseTest::TearDown();
    }

    // Every key of every item list of the navigation, once, in order.
    QStringList menuKeys()
    {
        QStringList keys;
        for (const shell::NavigationNode& node : shell::navigationNodes()) {
            window_->fillModuleList(node.key);
            for (const shell::ListItem& item : window_->itemList().items()) {
                if (!keys.contains(item.key))
                    keys << item.key;
            }
        }
        return keys;
    }

    QList<QWidget*> visibleWindows() const
    {
        QList<QWidget*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && widget != window_.get())
                windows << widget;
        }
        return windows;
    }

    void closeOpenedWindows()
    {
        for (QWidget* window : visibleWindows())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ProgramSettings settings_;
    platform::ScriptedPrompts& prompts_ = settings_.prompts();
    std::unique_ptr<shell::CompanySession> session_;
    std::unique_ptr<shell::MainWindow> window_;
};

TEST_P(MenuItemsTest, EveryMenuItemOpensItsScreenWithoutAWord)
{
    // A screen that waits in a modal loop of its own would hang the run.
    QString modalKey;
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << modalKey.toStdString() << " waits in the modal window "
                          << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    modalWatch.start(200);

    const QStringList keys = menuKeys();
    ASSERT_GT(keys.size(), 100);
    QStringList opened;
    QStringList notBuilt;
    for (const QString& key : keys) {
        modalKey = key;
        const qsizetype promptsBefore = prompts_.calls().size();
        window_->openModule(key);
        const QList<platform::PromptCall> said = prompts_.calls().mid(promptsBefore);
        if (said.size() == 1 && saysNotBuilt(said.first().text)) {
            notBuilt << key;
            continue;
        }
        for (const platform::PromptCall& call : said)
            ADD_FAILURE() << key.toStdString() << " says: " << call.text.toStdString();
        const QList<QWidget*> windows = visibleWindows();
        if (windows.isEmpty()) {
            ADD_FAILURE() << key.toStdString() << " opens no window";
            continue;
        }
        opened << key;
        for (QWidget* window : windows) {
            if (QWidget* control = controlOf(window)) {
                EXPECT_TRUE(qobject_cast<widgets::ModuleControl*>(control)->isSetUp()) << key.toStdString();
                EXPECT_TRUE(control->isVisible()) << key.toStdString();
            }
        }
        const qsizetype promptsBeforeClosing = prompts_.calls().size();
        closeOpenedWindows();
        for (const platform::PromptCall& call : prompts_.calls().mid(promptsBeforeClosing))
            ADD_FAILURE() << key.toStdString() << " says on closing: " << call.text.toStdString();
    }
    // Most of the suite is built: the skipped ones are the later subsystems.
    EXPECT_GT(opened.size(), notBuilt.size()) << "not built: " << notBuilt.join(u' ').toStdString();
    std::cout << "opened " << opened.size() << ", not built yet " << notBuilt.size() << ": "
              << notBuilt.join(u' ').toStdString() << '\n';
}

KESTRIX_BOTH_BACKENDS(MenuItemsTest);

// The types the shell writes the host contract's properties in: a control
// that declares one in another type refuses the value.
TEST(ControlContract, EveryControlDeclaresTheHostPropertiesInTheTypesTheShellWrites)
{
    loadProgramLibraries();
    ProgramSettings settings;
    const struct {
        const char* name;
        QMetaType type;
    } contract[] = {
        {"Connection", QMetaType::fromType<db::Connection*>()},
        {"User", QMetaType::fromType<QString>()},
        {"AllowEdit", QMetaType::fromType<bool>()},
        {"DocumentType", QMetaType::fromType<int>()},
        {"TaxRate", QMetaType::fromType<core::Decimal>()},
        {"TaxRateAdditional", QMetaType::fromType<core::Decimal>()},
        {"TableName", QMetaType::fromType<QString>()},
        {"KeyName", QMetaType::fromType<QString>()},
        {"BookID", QMetaType::fromType<QString>()},
        {"ConfigID", QMetaType::fromType<int>()},
        {"IsEdit", QMetaType::fromType<bool>()},
        {"OnlyStatusUpdate", QMetaType::fromType<bool>()},
        {"HoldsUnsavedLines", QMetaType::fromType<bool>()},
        {"Segment", QMetaType::fromType<QString>()},
        {"CompanyID", QMetaType::fromType<QString>()},
        {"CompanayName", QMetaType::fromType<QString>()},
        {"LinkOnSegment", QMetaType::fromType<int>()},
        {"SalesTaxIncluded", QMetaType::fromType<bool>()},
        {"Holidays", QMetaType::fromType<QString>()},
        {"SalesTaxInvoice", QMetaType::fromType<bool>()},
    };
    const QStringList progIds = widgets::ControlRegistry::instance().progIds();
    ASSERT_GT(progIds.size(), 40);
    for (const QString& progId : progIds) {
        const std::unique_ptr<widgets::ModuleControl> control(widgets::ControlRegistry::instance().create(progId));
        const QMetaObject* meta = control->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            for (const auto& c : contract) {
                if (QLatin1String(property.name()).compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
                    EXPECT_EQ(property.metaType(), c.type)
                        << progId.toStdString() << " declares " << property.name() << " as " << property.typeName();
                }
            }
        }
    }
    EXPECT_TRUE(settings.prompts().calls().isEmpty()) << settings.prompts().messages().join(u'\n').toStdString();
}

}  // namespace

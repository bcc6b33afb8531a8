#include "support/configuration_value.h"
#include "support/temporary_settings.h"
#include "support/widget_driver.h"

#include "demo/demo_company.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/settings/registry_value.h"
#include "security/first_run_setup.h"
#include "shell/company_session.h"
#include "shell/item_list_view.h"
#include "shell/list_item.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A workstation that has never run the program: settings of its own and
// nothing in its shared data folder.
class FirstStartTest : public testing::Test {
protected:
    void SetUp() override
    {
        qputenv("KESTRIX_FAST_PASSWORD_HASH", QByteArrayLiteral("1"));
        testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, QStringLiteral("SharedData"),
                                           QDir(folder_.path()).filePath(QStringLiteral("Database")));
        testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, QStringLiteral("Reports"),
                                           QDir(folder_.path()).filePath(QStringLiteral("reports")));
    }

    // Types the user and password into the login window once it is up.
    void logInWhenAsked(const QString& user, const QString& password)
    {
        auto* poll = new QTimer(window_.get());
        QObject::connect(poll, &QTimer::timeout, poll, [poll, user, password] {
            auto* login = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!login || login->objectName() != QLatin1String("frmLogin"))
                return;
            poll->deleteLater();
            uidriver::type(login, QStringLiteral("txtUser"), user);
            uidriver::type(login, QStringLiteral("txtPswd"), password);
            uidriver::click(login, QStringLiteral("cmdOk"));
        });
        poll->start(10);
    }

    QStringList listTexts(const QString& node)
    {
        window_->fillModuleList(node);
        QStringList texts;
        for (const shell::ListItem& item : window_->itemList().items())
            texts << item.displayText;
        return texts;
    }

    QTemporaryDir folder_;
    testsupport::TemporarySettings settings_{folder_.path()};
    // Made once the first start has run, as the program does.
    std::unique_ptr<shell::CompanySession> session_;
    std::unique_ptr<shell::MainWindow> window_;
};

TEST_F(FirstStartTest, TheFirstLoginOpensTheDemoCompanyWithoutAWord)
{
    const auto created = security::firstRunSetup(demo::buildDemoCompany);
    ASSERT_TRUE(created);
    session_ = std::make_unique<shell::CompanySession>();
    window_ = std::make_unique<shell::MainWindow>(*session_);
    logInWhenAsked(QStringLiteral("ADMIN"), created->adminPassword);
    window_->show();
    ASSERT_TRUE(uidriver::waitUntil([&] { return session_->hasCompany(); }, "the demo company to open"));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("KESTRIX-Demo Company"));

    const QStringList setup = listTexts(QStringLiteral("AccountsSetup"));
    EXPECT_TRUE(setup.contains(QStringLiteral("Main Group Values"))) << setup.join(u',').toStdString();
    EXPECT_TRUE(setup.contains(QStringLiteral("Sub Group Values")));
    EXPECT_TRUE(listTexts(QStringLiteral("AccountsD")).contains(QStringLiteral("Cash Payments Entry")));
    EXPECT_TRUE(listTexts(QStringLiteral("AccountsDE")).contains(QStringLiteral("Bank Receipts Editing")));
}

// The program as main() runs it after its splash, on a workstation whose
// store does not exist and whose machine settings name no reports folder.
// The shared data folder is the test's own (a real first start puts it
// beside the program, where the program's own store lives).
TEST(FirstProgramStart, ShowsTheLoginBeforeAnyMessage)
{
    qputenv("KESTRIX_FAST_PASSWORD_HASH", QByteArrayLiteral("1"));
    QTemporaryDir folder;
    testsupport::TemporarySettings settings(folder.path());
    testsupport::setConfigurationValue(platform::RegistryValue::LocalMachine, QStringLiteral("SharedData"),
                                       QDir(folder.path()).filePath(QStringLiteral("Database")));
    // The program installs its own prompts; the test's come back afterwards.
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;

    QStringList before;
    bool loginShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal->objectName() == QLatin1String("frmLogin")) {
            loginShown = true;
            QCoreApplication::exit(0);
            return;
        }
        before << modal->metaObject()->className() + (u' ' + modal->windowTitle());
        modal->close();
    });
    watch.start(10);
    QTimer::singleShot(60000, [] { QCoreApplication::exit(1); });

    shell::PreparedProgram* program = kestrixPrepareProgram(kestrixBuildDemoCompany);
    EXPECT_EQ(kestrixRunProgram(program), 0);
    EXPECT_TRUE(loginShown);
    EXPECT_TRUE(before.isEmpty()) << before.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("Database/Orgs.Dat"))));
}

}  // namespace

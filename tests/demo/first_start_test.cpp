#include "support/configuration_value.h"
#include "support/temporary_settings.h"
#include "support/widget_driver.h"

#include "demo/demo_company.h"
#include "platform/settings/registry_value.h"
#include "security/first_run_setup.h"
#include "shell/company_session.h"
#include "shell/item_list_view.h"
#include "shell/list_item.h"
#include "shell/main_window.h"

#include <QDialog>
#include <QDir>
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

}  // namespace

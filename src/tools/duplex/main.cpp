#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "security/secret_seal.h"
#include "security/security.h"
#include "tools/duplex/duplex_window.h"
#include "tools/duplex/permitted_users.h"
#include "widgets/qt_prompts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::Prompts::install(std::make_unique<widgets::QtPrompts>());
    std::vector<duplex::CompanyEntry> companies;
    {
        security::Security security;
        security.init(QStringLiteral("Duplex"));
        security.login();
        if (!security.loginSucceed())
            return 0;
        if (!duplex::mayCopyVouchers(security.user())) {
            platform::Prompts::message(duplex::noRightsMessage, QStringLiteral("Copy"), platform::MessageIcon::Exclamation);
            return 0;
        }
        try {
            companies = duplex::storeCompanies(security.securityConnectionString(), security.storeSeal());
        } catch (const core::Error& error) {
            platform::Prompts::message(error.description(), QStringLiteral("Init Error"), platform::MessageIcon::Critical);
        }
    }
    duplex::DuplexWindow window(std::move(companies));
    window.show();
    return application.exec();
}

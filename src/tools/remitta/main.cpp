#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "security/security.h"
#include "tools/remitta/remitta_window.h"
#include "widgets/qt_prompts.h"

#include <QApplication>

namespace {

const QString additionKey = QStringLiteral("REMITTAADD");

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    platform::Prompts::install(std::make_unique<widgets::QtPrompts>());
    QString user;
    QString connectionString;
    remitta::RegisterRights rights;
    {
        security::Security security;
        security.init(QStringLiteral("Remitta"));
        security.login();
        if (!security.loginSucceed())
            return 0;
        user = security.user();
        rights.addition = security.returnRights(user, additionKey, QStringLiteral("Allow Cheques Addition"),
                                                QStringLiteral("Accounts"), QStringLiteral("Entry"), 1);
        rights.editing = security.returnRights(user, additionKey, QStringLiteral("Allow Cheques Editing"),
                                               QStringLiteral("Accounts"), QStringLiteral("Editing"), 1);
        connectionString = security.returnConnectionString();
    }
    if (!rights.addition && !rights.editing) {
        platform::Prompts::message(QStringLiteral("You dont have rights for cheques managment."), QStringLiteral("CHQ"),
                                   platform::MessageIcon::Critical);
        return 0;
    }
    try {
        db::Connection company(connectionString);
        company.open();
        remitta::RemittaWindow window(company, user, rights);
        window.show();
        return application.exec();
    } catch (const core::Error& error) {
        platform::Prompts::message(core::errorMessage(error, QStringLiteral("Form_Load"), core::ObjectKind::Form,
                                                      QStringLiteral("frmChq")),
                                   QStringLiteral("Error"), platform::MessageIcon::Critical);
        return 1;
    }
}

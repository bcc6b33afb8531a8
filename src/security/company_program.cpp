/*
 * Runs a one-window program: log in, open the company database, show the window and stay in the
 * event loop until it ends. A login that does not succeed gives exit code 0, a core::Error from
 * the connection or the window gives 1.
 */
#include "security/company_program.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "security/profile_connection.h"
#include "security/security.h"

#include <QApplication>
#include <QWidget>

namespace security {

int runCompanyProgram(const QString& program, const QString& windowName,
                      const std::function<std::unique_ptr<QWidget>(db::Connection&, const QString& user)>& makeWindow)
{
    QString user;
    QString connectionString;
    {
        // Scoped so that the login's object is gone before the company is opened; just the two
        // strings outlive it.
        Security security;
        security.init(program);
        security.login();
        if (!security.loginSucceed())
            return 0;
        user = security.user();
        connectionString = security.returnConnectionString();
    }
    try {
        // Must precede open(): SQLite by default creates a missing file instead of failing.
        refuseMissingDatabaseFile(connectionString);
        db::Connection company(connectionString);
        company.open();
        // Declared after the connection, so it is destroyed before the connection it was built on.
        const std::unique_ptr<QWidget> window = makeWindow(company, user);
        window->show();
        return QApplication::exec();
    } catch (const core::Error& error) {
        platform::Prompts::message(core::errorMessage(error, QStringLiteral("Form_Load"), core::ObjectKind::Form, windowName),
                                   QStringLiteral("Error"), platform::MessageIcon::Critical);
        return 1;
    }
}

}  // namespace security

/*
 * Logs a user in and moves the shell to the chosen company. openCompany remembers the earlier
 * login, runs the new one and has connectionTo open and upgrade the database on a connection of
 * its own; the session's connection is replaced only after that has worked and the open windows
 * have agreed. The company, inventory and POS objects then get the connection, which stays closed
 * until openedConnection is asked for it.
 */
#include "shell/company_session.h"

#include "core/error.h"
#include "database/schema_upgrade.h"
#include "platform/db/connection.h"
#include "platform/db/session_identity.h"
#include "platform/prompts/prompts.h"
#include "security/profile_connection.h"
#include "shell/login_snapshot.h"
#include "shell/program_title.h"
#include "shell/shell_config.h"

#include <cmath>

namespace shell {

namespace {

void runLogin(security::Security& security)
{
    security.init();
    security.login();
}

}  // namespace

CompanySession::CompanySession(LoginRunner login) : login_(login ? std::move(login) : LoginRunner(runLogin)) {}

// Defaulted here and not in the header, where db::Connection is only declared and unique_ptr could
// not destroy it.
CompanySession::~CompanySession() = default;

common::Company& CompanySession::company()
{
    if (!company_)
        company_ = std::make_unique<common::Company>();
    return *company_;
}

CompanySession::Outcome CompanySession::openCompany(const SessionChange& sessionChange)
{
    // login_ works on security_ itself, so the earlier login has to be saved before it runs.
    const LoginSnapshot previous = LoginSnapshot::of(security_);
    closeConnection();
    login_(security_);
    if (!security_.loginSucceed())
        return Outcome::Cancelled;
    loggedIn_ = true;
    // The change log records this user on every connection opened from now.
    db::setLoginName(security_.user());

    std::unique_ptr<db::Connection> opened;
    try {
        opened = connectionTo(security_.returnConnectionString());
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), programTitle(), platform::MessageIcon::Critical);
        previous.restoreInto(security_);
        db::setLoginName(security_.user());
        return Outcome::Failed;
    }
    const LoginSnapshot chosen = LoginSnapshot::of(security_);
    // sessionChange comes last in the test, so windows are asked to close only when a company is
    // open and the login names another session; an empty function counts as consent.
    if (hasCompany() && chosen.namesOtherSessionThan(previous) && sessionChange && !sessionChange()) {
        previous.restoreInto(security_);
        db::setLoginName(security_.user());
        return Outcome::Kept;
    }

    // The same database keeps its connection object: windows still open on
    // it hold that object.
    if (!connection_ || connection_->connectionString() != opened->connectionString())
        connection_ = std::move(opened);
    // Lent as a raw pointer: connection_ keeps ownership, so a replaced connection must be handed
    // out again here.
    company().setConnection(connection_.get());
    company().storeOptions();
    inventory_.setConnection(connection_.get());
    inventory_.storeOptions();
    pos_.setConnection(connection_.get());
    pos_.storeOptions();
    connection_->close();
    readNavigationStyle();
    return Outcome::Opened;
}

std::unique_ptr<db::Connection> CompanySession::connectionTo(const QString& connectionString) const
{
    if (connectionString.trimmed().isEmpty())
        throw core::Error(QStringLiteral("The company profile %1 names no database.").arg(security_.companyName()));
    security::refuseMissingDatabaseFile(connectionString);
    auto connection = std::make_unique<db::Connection>(connectionString);
    connection->open();
    // Every screen reads the schema of this program.
    const database::SchemaUpgrade upgrade = database::upgradeCompanyDatabase(*connection);
    // An upgrade from 3 to 5 refills the demo company; 5 to 5 changed nothing and skips it.
    if (fillDemo_ && upgrade.from < upgrade.to && security::isDemoCompany(*connection))
        fillDemo_(*connection);
    connection->close();
    return connection;
}

void CompanySession::readNavigationStyle()
{
    bool ok = false;
    // "1" gives 1 and "1.6" rounds to 2; text that is no number keeps the style held before.
    const double style = readConfig(QStringLiteral("MenuStyle")).trimmed().toDouble(&ok);
    if (ok)
        navigationStyle_ = int(std::lround(style));
}

void CompanySession::closeConnection()
{
    if (connection_ && connection_->isOpen())
        connection_->close();
}

db::Connection& CompanySession::openedConnection()
{
    if (!connection_)
        throw core::Error(QStringLiteral("No company is open."));
    connection_->ensureOpen();
    return *connection_;
}

}  // namespace shell

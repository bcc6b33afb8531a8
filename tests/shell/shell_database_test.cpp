/*
 * Prepares a company database, settings files and a session that is not yet logged in. Tests call
 * grant and logIn themselves, and the session logs in with whatever `next` holds.
 */
#include "shell_database_test.h"

#include "north_traders.h"

#include "platform/db/connection.h"

namespace shell_test {

void ShellDatabaseTest::SetUp()
{
    CompanyDatabaseTest::SetUp();
    // A return from the base's SetUp does not stop this one, and the steps below need its
    // database.
    if (IsSkipped() || HasFatalFailure())
        return;
    environment_ = std::make_unique<ShellTestEnvironment>();
    insertNorthTraders(connection());
    // The voucher books' table belongs to the books screens; the shell
    // only reads the three columns.
    run(QStringLiteral("CREATE TABLE IF NOT EXISTS GLBooks (BookID VARCHAR(2) PRIMARY KEY, BookName VARCHAR(50), "
                       "Integrated INTEGER)"));
    run(QStringLiteral("INSERT INTO GLBooks (BookID, BookName, Integrated) VALUES "
                       "('JV', 'Journal Voucher', 0), ('CP', 'Cash Payments', 0), ('SL', 'Sales', 1)"));
    connection().close();
    session_ = std::make_unique<ScriptedSession>();
}

// Takes down in reverse order, the session before its settings and the database last. Resetting an
// empty pointer does nothing, so this also holds after a skipped SetUp.
void ShellDatabaseTest::TearDown()
{
    session_.reset();
    environment_.reset();
    CompanyDatabaseTest::TearDown();
}

void ShellDatabaseTest::logIn(const QString& user)
{
    // Must be set before openCompany, which runs the login; `succeed` is not named and stays true.
    session_->next = {user, QStringLiteral("C1"), QStringLiteral("North Traders"), connectionString()};
    session_->openCompany();
}

void ShellDatabaseTest::grant(const QString& user, const QString& key, const QString& module, const QString& subMenu)
{
    // The Objects row comes first: the right is stored by ObjID, which the SELECT below looks up
    // by key. Without it no right would be inserted.
    run(QStringLiteral("INSERT INTO Objects (ObjSName, ObjName, ModuleName, SubMenu) VALUES (?, ?, ?, ?)"),
        {key, key, module, subMenu});
    run(QStringLiteral("INSERT INTO UserAuth (UserID, ObjID, Rights) "
                       "SELECT ?, ObjID, 1 FROM Objects WHERE ObjSName = ?"),
        {user, key});
}

}  // namespace shell_test

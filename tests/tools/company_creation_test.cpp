/*
 * Builds company databases from a schema script, finishes them with their first rows and a stored
 * profile, and checks what both steps leave behind. DatabaseCreation::run makes the database and
 * runs the script. CompanyCreation::finish then writes the setup rows over an open connection and
 * saves the profile in the security store, so a test calls run before finish. Prompts are answered
 * from a queue that has to be filled before the call that asks. The TEST_P cases repeat for each
 * back end, while the plain tests at the end need no database.
 */
#include "foundry_test_company.h"

#include "core/error.h"
#include "database/database_id.h"
#include "database/new_database_id.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "security/security_store.h"
#include "support/backend_fixture.h"
#include "tools/foundry/database_creation.h"

#include <QDir>
#include <QFile>

namespace foundry_test {

namespace {

using foundry::CompanyCreation;
using foundry::DatabaseCreation;

QVariant valueIn(db::Connection& company, const QString& sql)
{
    return db::scalar(company, sql);
}

class CompanyCreationTest : public FoundryTest {
protected:
    // Creates the database from the script beside the program and finishes.
    foundry::CompanyProfileFields madeCompany(const QString& id, const QString& name,
                                              const foundry::CompanySetup& setup = {})
    {
        auto fields = profile(id, name);
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot
        // stand in a function that returns the fields. A failed build is therefore reported, and
        // finish still runs.
        EXPECT_EQ(DatabaseCreation(fields, database::companySchemaScriptPath()).run(),
                  DatabaseCreation::Outcome::Built);
        finish(fields, setup);
        return fields;
    }

    // Also called alone by the rerun test, which finishes an already built database a second time.
    // The connection lives only for this call, so a caller that wants to read the rows opens its
    // own.
    void finish(const foundry::CompanyProfileFields& fields, const foundry::CompanySetup& setup = {})
    {
        db::Connection company(CompanyCreation::companyConnectionString(fields));
        company.open();
        creation().finish(company, fields, setup);
    }

    // Hands the connection over on the heap. Callers keep the pointer in a named owner and work
    // through a reference, so the owner has to stay in scope as long as the reference is used.
    std::unique_ptr<db::Connection> openedPointer(const foundry::CompanyProfileFields& fields)
    {
        auto company = std::make_unique<db::Connection>(CompanyCreation::companyConnectionString(fields));
        company->open();
        return company;
    }

    // Writes the statements under a fixed name in the test's folder, so a second call in the same
    // test replaces the first script.
    QString scriptOf(const QString& statements)
    {
        const QString path = QDir(environment_.folder()).filePath(QStringLiteral("sql_db.sql"));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(statements.toUtf8());
        // Closing flushes the buffered text, so whoever opens the returned path reads the whole
        // script.
        script.close();
        // Puts the real upgrades script beside the custom one under the matching name: a path
        // ending in "x.sql" is turned into "x-upgrades.sql" to find it.
        QFile::copy(database::companySchemaScriptPath().replace(QStringLiteral(".sql"), QStringLiteral("-upgrades.sql")),
                    QDir(environment_.folder()).filePath(QStringLiteral("sql_db-upgrades.sql")));
        return path;
    }
};

TEST_P(CompanyCreationTest, MakesTheDatabaseTheProfileAndTheFirstRows)
{
    foundry::CompanySetup setup;
    // Typed as text with a leading zero; the rows checked below hold it as the number 1, in both
    // CurrentLocID and LocID.
    setup.locationId = QStringLiteral("01");
    setup.taxPercentage = QStringLiteral("16.5");
    const auto fields = madeCompany(QStringLiteral("ACME"), QStringLiteral("acme"), setup);

    // Reads the profile back through a store of its own, so the checks see what was saved and not
    // what the creation held in memory.
    security::SecurityStore store(environment_.storeConnectionString());
    const auto stored = store.profile(QStringLiteral("acme"), seal());
    // ASSERT, because the next lines dereference the result.
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->description, QStringLiteral("ACME Trading"));
    EXPECT_EQ(stored->connectionString, CompanyCreation::companyConnectionString(fields));

    const auto companyOwner = openedPointer(fields);
    db::Connection& company = *companyOwner;
    const int dbId = database::getDbId(company);
    EXPECT_GE(dbId, 1);
    EXPECT_LE(dbId, 999999);
    EXPECT_EQ(valueIn(company, "SELECT CompanyID FROM GLSetup").toString(), QStringLiteral("ACME"));
    EXPECT_EQ(valueIn(company, "SELECT Sign1 FROM GLSetup").toString(), QStringLiteral("Prepared by"));
    // Each of these tables has to carry the same DbID that getDbId reports for the company.
    for (const char* table : {"ICSETUP", "PSOPT", "TXSALE", "ICLoc"})
        EXPECT_EQ(valueIn(company, QStringLiteral("SELECT dbid FROM %1").arg(QLatin1String(table))).toInt(), dbId)
            << table;
    EXPECT_EQ(valueIn(company, "SELECT CostingMethod FROM ICSETUP").toInt(), 2);
    EXPECT_EQ(valueIn(company, "SELECT CurrentLocID FROM ICSETUP").toInt(), 1);
    EXPECT_EQ(valueIn(company, "SELECT LocName FROM ICLoc WHERE LocID = 1").toString(), QStringLiteral("Head Office"));
    // Scaling by ten turns 16.5 into 165, so the comparison is between whole numbers and does not
    // depend on how a back end stores or prints the fraction.
    EXPECT_EQ(valueIn(company, "SELECT ROUND(TaxPer * 10) FROM TXSALE").toInt(), 165);
    EXPECT_EQ(valueIn(company, "SELECT RefundableAcc FROM TXSALE").toString(), QStringLiteral("99-999-9999"));
}

TEST_P(CompanyCreationTest, TwoCompaniesGetTheirOwnDbIds)
{
    // Both companies are finished against the same store, and the second has to end with a DbID
    // different from the first.
    const auto first = madeCompany(QStringLiteral("ONE"), QStringLiteral("one"));
    const auto second = madeCompany(QStringLiteral("TWO"), QStringLiteral("two"));
    const auto oneOwner = openedPointer(first);
    db::Connection& one = *oneOwner;
    const auto twoOwner = openedPointer(second);
    db::Connection& two = *twoOwner;
    EXPECT_NE(database::getDbId(one), database::getDbId(two));
}

TEST_P(CompanyCreationTest, ARerunReplacesTheProfileAndKeepsTheDbId)
{
    auto fields = madeCompany(QStringLiteral("ACME"), QStringLiteral("rerun"));
    const auto companyOwner = openedPointer(fields);
    db::Connection& company = *companyOwner;
    const int dbId = database::getDbId(company);

    // Only the letter case of the ID changes. The connection fields stay as they were, so finish
    // works on the same database again.
    fields.databaseId = QStringLiteral("acme");
    fields.description = QStringLiteral("Acme Holdings");
    finish(fields);

    security::SecurityStore store(environment_.storeConnectionString());
    // One heading means that "acme" replaced the profile saved as "ACME" instead of joining it.
    ASSERT_EQ(store.profileHeadings().size(), 1u);
    EXPECT_EQ(store.profileHeadings().front().description, QStringLiteral("Acme Holdings"));
    EXPECT_EQ(database::getDbId(company), dbId);
    EXPECT_EQ(valueIn(company, "SELECT COUNT(*) FROM GLSetup").toInt(), 1);
    // The rerun updates the company ID in GLSetup, while the ICSETUP and PSOPT rows checked next
    // keep the spelling of the first run.
    EXPECT_EQ(valueIn(company, "SELECT CompanyID FROM GLSetup").toString(), QStringLiteral("acme"));
    EXPECT_EQ(valueIn(company, "SELECT CompanyID FROM ICSETUP").toString(), QStringLiteral("ACME"));
    EXPECT_EQ(valueIn(company, "SELECT CompanyID FROM PSOPT").toString(), QStringLiteral("ACME"));
}

TEST_P(CompanyCreationTest, AFailingWriterLeavesNoRowsAndNoProfile)
{
    const auto fields = profile(QStringLiteral("BAD"), QStringLiteral("bad"));
    ASSERT_EQ(DatabaseCreation(fields, database::companySchemaScriptPath()).run(), DatabaseCreation::Outcome::Built);
    foundry::CompanySetup setup;
    // Letters cannot become a location number as "01" does above, which makes finish throw.
    setup.locationId = QStringLiteral("ab");
    const auto companyOwner = openedPointer(fields);
    db::Connection& company = *companyOwner;
    EXPECT_THROW(creation().finish(company, fields, setup), core::Error);
    // Counted over the connection that finish used. It would see its own uncommitted rows too, so
    // zero means they are really gone and not just hidden from others.
    EXPECT_EQ(valueIn(company, "SELECT COUNT(*) FROM GLSetup").toInt(), 0);
    EXPECT_EQ(valueIn(company, "SELECT COUNT(*) FROM ICSETUP").toInt(), 0);
    EXPECT_FALSE(security::SecurityStore(environment_.storeConnectionString()).hasProfiles());
}

TEST_P(CompanyCreationTest, AnExistingDatabaseIsLeftAlone)
{
    const auto fields = madeCompany(QStringLiteral("ACME"), QStringLiteral("twice"));
    // Queued before run, which shows its message and needs the answer at once.
    prompts_->answer(platform::MessageAnswer::Ok);
    EXPECT_EQ(DatabaseCreation(fields, database::companySchemaScriptPath()).run(),
              DatabaseCreation::Outcome::AlreadyExists);
    EXPECT_EQ(prompts_->messages().back(), QStringLiteral("Database already exist."));
    const auto companyOwner = openedPointer(fields);
    db::Connection& company = *companyOwner;
    // The row written by the first finish is still there, so the second run neither emptied nor
    // rebuilt the database.
    EXPECT_EQ(valueIn(company, "SELECT COUNT(*) FROM GLSetup").toInt(), 1);
}

TEST_P(CompanyCreationTest, AMissingScriptLeavesAnEmptyDatabase)
{
    const auto fields = profile(QStringLiteral("EMPTY"), QStringLiteral("empty"));
    // Nothing creates the folder "none", so the script cannot be found.
    const QString missing = QDir(environment_.folder()).filePath(QStringLiteral("none/sql_db.sql"));
    prompts_->answer(platform::MessageAnswer::Ok);
    EXPECT_EQ(DatabaseCreation(fields, missing).run(), DatabaseCreation::Outcome::NoScript);
    // Comparing the whole list also proves that this was the only prompt.
    EXPECT_EQ(prompts_->messages(), QStringList{QStringLiteral("Database script does not exist.\r\n\r\n") + missing});
    EXPECT_EQ(prompts_->calls().back().title, QStringLiteral("Script File"));
    // The missing script stops the build, yet the database itself is expected to open.
    EXPECT_NO_THROW(openedPointer(fields));
}

TEST_P(CompanyCreationTest, AFailingStatementAsksWhetherToCancel)
{
    const QString script = scriptOf(QStringLiteral("CREATE TABLE first_one (x INTEGER);\n"
                                                   "INSERT INTO no_such_table VALUES (1);\n"
                                                   "CREATE TABLE last_one (x INTEGER);\n"));
    // lastTables is 1 when last_one should exist after the run and 0 when it should not.
    struct Case {
        platform::MessageAnswer answer;
        DatabaseCreation::Outcome outcome;
        int lastTables;
    };
    // Numbers the cases so that each builds its own database: F0 in failing0, then F1 in failing1.
    // Reusing a name would meet the database of the previous case.
    int run = 0;
    // The question asks whether to cancel, so No carries on to the third statement and Yes stops
    // before it.
    for (const Case& c : {Case{platform::MessageAnswer::No, DatabaseCreation::Outcome::BuiltWithFailures, 1},
                          Case{platform::MessageAnswer::Yes, DatabaseCreation::Outcome::Cancelled, 0}}) {
        const auto fields = profile(QStringLiteral("F%1").arg(run), QStringLiteral("failing%1").arg(run));
        ++run;
        prompts_->answer(c.answer);
        EXPECT_EQ(DatabaseCreation(fields, script).run(), c.outcome);
        const QString question = prompts_->messages().back();
        EXPECT_TRUE(question.contains(QStringLiteral("INSERT INTO no_such_table")));
        EXPECT_TRUE(question.endsWith(QStringLiteral("\r\rLine No. 2 Do you want to cancel this operation?")));
        const auto companyOwner = openedPointer(fields);
    db::Connection& company = *companyOwner;
        // Holds for both answers: cancelling does not undo the statements that ran before the
        // failure.
        EXPECT_NO_THROW(db::execute(company, "SELECT COUNT(*) FROM first_one"));
        if (c.lastTables == 1)
            EXPECT_NO_THROW(db::execute(company, "SELECT COUNT(*) FROM last_one"));
        else
            EXPECT_ANY_THROW(db::execute(company, "SELECT COUNT(*) FROM last_one"));
    }
    EXPECT_TRUE(prompts_->unexpected().isEmpty());
}

TEST_P(CompanyCreationTest, ANameWithQuotesCannotChangeTheStatements)
{
    auto fields = profile(QStringLiteral("ODD"), QStringLiteral("odd"));
    // Adds both kinds of quote, a semicolon and a comment mark, which would end a name or a
    // statement if the text were pasted into SQL unquoted.
    fields.connection.database += QStringLiteral("\"; DROP DATABASE postgres; --'");
    // On PostgreSQL slashes become underscores before the database is made, so the count below
    // looks for the name in this final form.
    if (GetParam() == db::Backend::PostgreSQL)
        fields.connection.database.replace(u'/', u'_');
    ASSERT_EQ(DatabaseCreation(fields, database::companySchemaScriptPath()).run(), DatabaseCreation::Outcome::Built);
    finish(fields);
    const auto companyOwner = openedPointer(fields);
    db::Connection& company = *companyOwner;
    EXPECT_EQ(valueIn(company, "SELECT CompanyID FROM GLSetup").toString(), QStringLiteral("ODD"));
    if (GetParam() == db::Backend::PostgreSQL) {
        db::Connection server(testsupport::postgresServer());
        server.open();
        // The count is 2 only if the database exists under exactly the odd name and "postgres" is
        // still there; had the embedded DROP run, one would be missing. The name is passed as a
        // parameter, so this query needs no quoting.
        EXPECT_EQ(db::scalar(server, "SELECT COUNT(*) FROM pg_database WHERE datname IN (?, 'postgres')",
                             {fields.connection.database})
                      .toInt(),
                  2);
    }
}

TEST_P(CompanyCreationTest, TheAdministratorMustProveThePassword)
{
    // The two attempts differ only in capitals, so the password check has to respect letter case.
    EXPECT_EQ(creation().checkAdminLogin(QStringLiteral("admin secret")), CompanyCreation::AdminCheck::Accepted);
    EXPECT_EQ(creation().checkAdminLogin(QStringLiteral("Admin Secret")), CompanyCreation::AdminCheck::WrongPassword);
}

// Supplies the back ends that GetParam() returns; the TEST_P cases above run only for the values
// given here.
KESTRIX_BOTH_BACKENDS(CompanyCreationTest);

TEST(CompanyCreationChecks, EveryProfileFieldTheCompanyNeedsIsAsked)
{
    // Each case makes at most one kind of change to a complete set of fields, so a wrong result
    // points to that change; `what` names it in the failure output.
    struct Case {
        const char* what;
        std::function<void(foundry::CompanyProfileFields&)> change;
        bool complete;
    };
    const std::vector<Case> cases{
        {"all given", [](auto&) {}, true},
        {"empty password", [](auto& f) { f.connection.password.clear(); }, true},
        {"empty Database ID", [](auto& f) { f.databaseId.clear(); }, false},
        {"empty description", [](auto& f) { f.description.clear(); }, false},
        {"empty server", [](auto& f) { f.connection.serverName.clear(); }, false},
        {"empty login", [](auto& f) { f.connection.loginName.clear(); }, false},
        {"empty database", [](auto& f) { f.connection.database.clear(); }, false},
        {"file database without server", [](auto& f) {
             // A file database is complete without server and login, though the same gaps are
             // refused for a server database.
             f.connection.databaseType = int(security::DatabaseType::File);
             f.connection.serverName.clear();
             f.connection.loginName.clear();
         }, true},
    };
    for (const Case& c : cases) {
        // Built afresh for every case, so that no change carries over to the next.
        foundry::CompanyProfileFields fields;
        fields.databaseId = QStringLiteral("ACME");
        fields.description = QStringLiteral("Acme");
        // Filled by position. The third member stays empty even in the "all given" case, so it is
        // not among the required ones.
        fields.connection = {int(security::DatabaseType::Server), QStringLiteral("host"), {},
                             QStringLiteral("me"), QStringLiteral("pw"), QStringLiteral("acme")};
        c.change(fields);
        EXPECT_EQ(CompanyCreation::incompleteMessage(fields).isEmpty(), c.complete) << c.what;
        if (!c.complete)
            EXPECT_EQ(CompanyCreation::incompleteMessage(fields), QStringLiteral("Incomplete configuration.")) << c.what;
    }
}

TEST(NewDatabaseId, DrawsPastTheIdsInUseWithinItsRange)
{
    int asked = 0;
    // The callback answers whether an ID is taken. It says yes on calls 1 to 4 and no on the
    // fifth, so exactly five draws are expected.
    const auto id = database::newDatabaseId([&](std::int32_t) { return ++asked < 5; });
    EXPECT_EQ(asked, 5);
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 999999);
    // With every ID reported as taken, the search has to give up with an error instead of drawing
    // forever.
    EXPECT_THROW(database::newDatabaseId([](std::int32_t) { return true; }), core::Error);
}

}  // namespace

}  // namespace foundry_test

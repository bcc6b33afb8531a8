/*
 * Sets up a site that has no security store yet: a demo company database, then a store with a
 * profile for it and two administrator accounts. The store file's presence marks the set-up as
 * done, which is why it is put in place last. Passwords are generated here; the accounts get
 * hashes, and the clear text travels in the result to be printed.
 */
#include "security/first_run_setup.h"

#include "core/error.h"
#include "database/schema_runner.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/protected_settings/protected_settings.h"
#include "security/password_hash.h"
#include "security/secret_seal.h"
#include "security/security_config.h"
#include "security/security_store.h"
#include "security/shared_data_folder.h"
#include "security/sodium_init.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sodium.h>

namespace security {

namespace {

// No look-alike characters, so a printed password can be typed back.
QString generatedPassword(int length)
{
    ensureSodium();
    static const QString alphabet =
        QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789");
    QString password;
    // randombytes_uniform() gives an index below the alphabet's size with equal chances, which a
    // plain remainder would not.
    for (int i = 0; i < length; ++i)
        password.append(alphabet[int(randombytes_uniform(quint32(alphabet.size())))]);
    return password;
}

// Generates the password on first use and reads it back from the settings. One that exists is
// kept, so a seal made later comes from the same password.
QString storePassword()
{
    const platform::ProtectedSettings settings;
    if (!settings.contains(storePasswordSetting))
        settings.write(storePasswordSetting, generatedPassword(32));
    return settings.read(storePasswordSetting);
}

const QString demoCompanyId = QStringLiteral("DEMO");
const QString demoCompanyName = QStringLiteral("Demo Company");

// The company record of the demo database, with a database id of its own so
// that rows it stamps are told apart from other sites' rows.
void writeCompanyRecord(db::Connection& company)
{
    ensureSodium();
    const QDate today = QDate::currentDate();
    // The fiscal year is the current calendar year. The id runs from 1 to 0x7FFFFFFE, so it is
    // positive and fits a signed 32-bit int.
    db::RowWriter(company, QStringLiteral("GLSetup"))
        .insert({{QStringLiteral("CompanyID"), demoCompanyId},
                 {QStringLiteral("CompanyName"), demoCompanyName},
                 {QStringLiteral("FiscalStartDate"), QDate(today.year(), 1, 1)},
                 {QStringLiteral("FiscalEndDate"), QDate(today.year(), 12, 31)},
                 {QStringLiteral("SaveOnCommit"), 1},
                 {QStringLiteral("DbID"), 1 + int(randombytes_uniform(0x7FFFFFFE))}});
}

// Creates the file, its schema and the company record, then lets the caller's filler add data; an
// empty filler is allowed.
void createCompany(const QString& file, const CompanyFiller& fillCompany)
{
    // Outside the try block on purpose: the handler below deletes the file, which must not happen
    // to a database that was there before.
    if (QFileInfo::exists(file))
        throw core::Error(QStringLiteral("The demo company database %1 exists already.").arg(file));
    try {
        db::Connection company(db::ConnectionString::sqlite(file));
        company.open();
        database::createCompanyDatabase(company);
        writeCompanyRecord(company);
        if (fillCompany)
            fillCompany(company);
    } catch (...) {
        // The connection is already destroyed by unwinding when the half-made file is removed.
        QFile::remove(file);
        throw;
    }
}

// Accounts made here are administrators, and the store receives the hash in place of the password.
void addUser(SecurityStore& store, const QString& userId, const QString& userName, const QString& password)
{
    StoreUser user;
    user.userId = userId;
    user.userName = userName;
    user.storedPassword = hashPassword(password);
    user.isAdmin = true;
    store.addUser(user);
}

}  // namespace

// Returns nothing when the store file exists, otherwise the new files and passwords. Throws when a
// step fails.
std::optional<FirstRunResult> firstRunSetup(const CompanyFiller& fillCompany)
{
    const QString sharedData = resolveSharedDataFolder();
    if (sharedData.isEmpty())
        throw core::Error(QStringLiteral("The shared data folder (SharedData) cannot be set."));
    FirstRunResult result;
    result.storeFile = QDir::cleanPath(storeFileIn(sharedData));
    if (QFileInfo::exists(result.storeFile))
        return std::nullopt;
    if (!QDir().mkpath(sharedData))
        throw core::Error(QStringLiteral("The shared data folder %1 cannot be created.").arg(sharedData));

    // Made before any database, so trouble with the protected settings leaves no files behind.
    const SecretSeal seal(storePassword());
    result.companyFile = QDir(sharedData).filePath(QStringLiteral("demo.db"));
    // Cleans up after itself on failure, so it can stand outside the try block below.
    createCompany(result.companyFile, fillCompany);

    // Built beside the final name and renamed at the end, so a failure
    // leaves no half store that the next start would take for a real one.
    const QString building = result.storeFile + QStringLiteral(".new");
    // Clears what an interrupted run may have left under this name.
    QFile::remove(building);
    try {
        SecurityStore::create(building, SecurityStore::schemaScriptPath());
        // Lives inside the try block, so the store object is gone before the file is renamed or
        // removed.
        SecurityStore store(db::ConnectionString::sqlite(building));
        StoreProfile demo;
        demo.databaseId = demoCompanyId;
        demo.databaseType = int(DatabaseType::File);
        demo.description = demoCompanyName;
        demo.database = result.companyFile;
        demo.connectionString = db::ConnectionString::sqlite(result.companyFile);
        store.saveProfile(demo, seal, SecurityStore::SaveMode::AddOnly);
        result.adminPassword = generatedPassword(12);
        result.kestrixPassword = generatedPassword(12);
        addUser(store, QStringLiteral("ADMIN"), QStringLiteral("Administrator"), result.adminPassword);
        addUser(store, QStringLiteral("KESTRIX"), QStringLiteral("Kestrix"), result.kestrixPassword);
    } catch (...) {
        QFile::remove(building);
        // The company file goes too: left behind, it would make createCompany() refuse at the next
        // start.
        QFile::remove(result.companyFile);
        throw;
    }
    // QFile::rename() does not overwrite, so a store that has appeared meanwhile is kept and this
    // fails.
    if (!QFile::rename(building, result.storeFile))
        throw core::Error(QStringLiteral("The security store %1 cannot be put in place.").arg(result.storeFile));
    return result;
}

// Goes by the company ID in GLSetup, not by the file's name, so a moved or renamed demo database
// is still recognised.
bool isDemoCompany(db::Connection& company)
{
    return db::scalar(company, QStringLiteral("SELECT COUNT(*) FROM GLSetup WHERE CompanyID = ?"), {demoCompanyId})
               .toInt() > 0;
}

void printFirstRunResult(const FirstRunResult& result, QTextStream& out)
{
    out << "First run: created the security store " << result.storeFile << "\n"
        << "and the demo company database " << result.companyFile << ".\n"
        << "Log in as ADMIN with the password " << result.adminPassword << "\n"
        << "The administrator account KESTRIX has the password " << result.kestrixPassword << "\n"
        << "These passwords are shown only now; change them with \"Change Password\" at the login.\n";
    // Pushes the text out at once, as the passwords cannot be read back from their hashes.
    out.flush();
}

}  // namespace security

/*
 * Finds the security store, runs the login and administration dialogs and answers rights questions
 * against the company database. init must come first, since it sets the store's connection string
 * that login and the store's windows work with. The rights questions depend instead on the company
 * connection string, which is set from outside through setReturnConnectionString. They answer yes
 * for a privileged user without looking up a right, and for others pass a catalogue query to ask,
 * which turns errors into a no.
 */
#include "security/security.h"

#include "core/error.h"
#include "database/schema_upgrade.h"
#include "platform/db/connection_string.h"
#include "platform/prompts/prompts.h"
#include "platform/protected_settings/protected_settings.h"
#include "security/admin_login_dialog.h"
#include "security/change_password_dialog.h"
#include "security/location_rights_window.h"
#include "security/login_dialog.h"
#include "security/object_rights_window.h"
#include "security/profiles_dialog.h"
#include "security/rights_catalog.h"
#include "security/secret_seal.h"
#include "security/security_config.h"
#include "security/security_store.h"
#include "security/shared_data_folder.h"
#include "security/user_names.h"
#include "security/users_window.h"
#include "widgets/window_position.h"

namespace security {

namespace {

// Compared letter for letter with the sub-menu that callers pass, so this spelling has to stay as
// it is.
const QString administrativeServices = QStringLiteral("Admininstrative Services");

// Shows the object's one instance of a modeless window, making it when it
// is not open; closing the window deletes it.
template <class Window>
Window* showModeless(QPointer<Window>& window, Security& security)
{
    // The QPointer turns null when the closed window is deleted, so the next call makes a new one.
    // An open window is only shown and raised, and keeps its position.
    if (!window) {
        window = new Window(security);
        window->setAttribute(Qt::WA_DeleteOnClose);
        widgets::centreOnOpener(*window);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace

Security::Security() = default;

Security::~Security()
{
    // The windows were given a reference to this object, so those still open have to go before it
    // does. For a window that was closed and deleted the pointer is null, and delete does nothing.
    delete usersWindow_;
    delete objectRightsWindow_;
    delete locationRightsWindow_;
}

void Security::init(const QString&)
{
    QString sharedData;
    try {
        sharedData = resolveSharedDataFolder();
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Init Error"),
                                   platform::MessageIcon::Critical);
        // Leaves the result of an earlier init as it was, whereas an empty folder name below
        // clears it.
        return;
    }
    if (sharedData.isEmpty()) {
        platform::Prompts::message(QStringLiteral("Invalid database configuration registry key."),
                                   QStringLiteral("Error"), platform::MessageIcon::Critical);
        initSucceeded_ = false;
        storeConnectionString_.clear();
        return;
    }
    // Only the connection string is built here; the store is first opened when a SecurityStore is
    // used, so initSucceeded() does not tell whether the file can be read.
    storeConnectionString_ = db::ConnectionString::sqlite(storeFileIn(sharedData));
    initSucceeded_ = true;
}

void Security::login()
{
    // Empty until init has succeeded.
    if (storeConnectionString_.isEmpty()) {
        platform::Prompts::message(QStringLiteral("Invalid database configuration registry key."),
                                   QStringLiteral("Error"), platform::MessageIcon::Critical);
        return;
    }
    // The login window reads its profiles from the store checked here.
    auto store = std::make_unique<SecurityStore>(storeConnectionString_);
    bool installed = false;
    try {
        // This first access opens the store and upgrades its schema, which is why an upgrade
        // failure can turn up here. It is reported in its own words; other core errors leave
        // installed false and end in the message below.
        installed = store->hasProfiles();
    } catch (const database::UpgradeError& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Login"), platform::MessageIcon::Critical);
        return;
    } catch (const core::Error&) {
    }
    if (!installed) {
        platform::Prompts::message(QStringLiteral("There are not installed organizations."),
                                   QStringLiteral("Login"), platform::MessageIcon::Exclamation);
        return;
    }
    // The store moves into the dialog together with its open connection, so it must not be used
    // here afterwards.
    LoginDialog dialog(*this, std::move(store));
    dialog.exec();
}

void Security::databaseSetup()
{
    // The outcome comes back through the loginSucceed_ flag, not as a return value.
    adminLogin();
    if (!loginSucceed_)
        return;
    ProfilesDialog dialog(*this);
    dialog.exec();
}

void Security::setupUsers()
{
    showModeless(usersWindow_, *this);
}

void Security::setupUserRitghs()
{
    showModeless(objectRightsWindow_, *this);
}

void Security::setupUserLocs()
{
    showModeless(locationRightsWindow_, *this);
}

void Security::adminLogin()
{
    AdminLoginDialog dialog(*this);
    dialog.exec();
}

void Security::showChangePassword(const QString& userName, QWidget* parent)
{
    ChangePasswordDialog dialog(storeConnectionString_, userName, parent);
    dialog.exec();
}

// The setting is read afresh on each call, so the password is not kept as a member of this object.
SecretSeal Security::storeSeal() const
{
    return SecretSeal(platform::ProtectedSettings().read(storePasswordSetting));
}

// Runs the question on the company connection, passing the connection string as it is now, so a
// changed string counts from the next question. False can mean a no or a failure.
template <class Question>
bool Security::ask(Question&& question)
{
    // A question that cannot be answered refuses; nothing is reported.
    try {
        return companyConnection_.run(connectionString_, question);
    } catch (const core::Error&) {
        return false;
    }
}

bool Security::returnRights(const QString& aUser, const QString& aObj, const QString& aText,
                            const QString& aModule, const QString& aSuMenu, int aAdd)
{
    if (isPrivilegedUser(aUser)) {
        // The answer of ask is dropped, so a failed registration does not change the yes for a
        // privileged user. Only this branch adds keys: the same call for another user just looks
        // the key up, even with aAdd 1.
        if (aAdd == 1 && aSuMenu != administrativeServices)
            ask([&](db::Connection& connection) {
                rights_catalog::registerObject(connection, aObj, aText, aModule, aSuMenu);
                return true;
            });
        return true;
    }
    return ask([&](db::Connection& connection) {
        return rights_catalog::holdsObject(connection, aUser, aObj);
    });
}

bool Security::returnMRights(const QString& aUser, const QString& aModule)
{
    // Decided before the database is touched, so a privileged user gets a yes even when no company
    // can be reached.
    if (isPrivilegedUser(aUser))
        return true;
    return ask([&](db::Connection& connection) {
        return rights_catalog::holdsModule(connection, aUser, aModule);
    });
}

bool Security::returnSMRights(const QString& aUser, const QString& aModule, const QString& aSubMenu)
{
    if (isPrivilegedUser(aUser))
        return true;
    return ask([&](db::Connection& connection) {
        return rights_catalog::holdsSubMenu(connection, aUser, aModule, aSubMenu);
    });
}

bool Security::getLocRights(const QString& aUser, std::int32_t aLocID, std::int16_t aLocType)
{
    if (isPrivilegedUser(aUser))
        return true;
    return ask([&](db::Connection& connection) {
        return rights_catalog::holdsLocation(connection, aUser, aLocID, aLocType);
    });
}

}  // namespace security

#pragma once

#include "security/pooled_connection.h"

#include <QPointer>
#include <QString>

#include <cstdint>

class QWidget;

namespace security {

class LocationRightsWindow;
class ObjectRightsWindow;
class SecretSeal;
class UsersWindow;

// The login and rights object of the suite. The main program logs in
// through it; every module builds its own, calls init(), points
// setReturnConnectionString() at its company database and asks rights.
class Security {
public:
    Security();
    ~Security();
    Security(const Security&) = delete;
    Security& operator=(const Security&) = delete;

    QString user() const { return user_; }
    void setUser(const QString& user) { user_ = user; }
    // Checks the store and shows the login dialog modally; the outcome is in
    // loginSucceed(), user(), companyId(), companyName() and
    // returnConnectionString().
    void login();
    // The company profiles list, modal, after the administrator login.
    void databaseSetup();
    // The users window, modeless; the open one is brought forward.
    void setupUsers();
    // The object rights window, modeless.
    void setupUserRitghs();
    bool loginSucceed() const { return loginSucceed_; }
    // Finds the security store through the machine value SharedData; the
    // argument is not read.
    void init(const QString& password = {});
    QString companyId() const { return companyId_; }
    QString companyName() const { return companyName_; }
    QString returnConnectionString() const { return connectionString_; }
    void setReturnConnectionString(const QString& connectionString) { connectionString_ = connectionString; }

    // Object right. For "ADMIN" and "KESTRIX" always true; with aAdd 1 the
    // key is first added to the catalogue when missing (never for the
    // sub-menu "Admininstrative Services"). Failures answer false for any
    // other user.
    bool returnRights(const QString& aUser, const QString& aObj, const QString& aText = {},
                      const QString& aModule = {}, const QString& aSuMenu = {}, int aAdd = 0);
    bool returnMRights(const QString& aUser, const QString& aModule);
    bool returnSMRights(const QString& aUser, const QString& aModule, const QString& aSubMenu);
    // The administrator ("KESTRIX") password check, modal; sets loginSucceed().
    void adminLogin();
    bool initSucceeded() const { return initSucceeded_; }
    // The location rights window, modeless.
    void setupUserLocs();
    // aLocType: 0 use, 1 transfer from, 2 transfer to.
    bool getLocRights(const QString& aUser, std::int32_t aLocID, std::int16_t aLocType);

    // For the component's own windows.
    QString securityConnectionString() const { return storeConnectionString_; }
    // The seal of profile secrets, keyed by the protected setting
    // SecurityStorePassword; throws core::Error naming it when missing.
    SecretSeal storeSeal() const;
    void setLoginSucceed(bool succeeded) { loginSucceed_ = succeeded; }
    void setCompanyId(const QString& companyId) { companyId_ = companyId; }
    void setCompanyName(const QString& companyName) { companyName_ = companyName; }
    // Opens the change-password dialog for the name typed at the login.
    void showChangePassword(const QString& userName, QWidget* parent);

private:
    template <class Question>
    bool ask(Question&& question);

    QString user_;
    QString storeConnectionString_;
    bool initSucceeded_ = false;
    bool loginSucceed_ = false;
    QString companyId_;
    QString companyName_;
    QString connectionString_;
    PooledConnection companyConnection_;
    QPointer<UsersWindow> usersWindow_;
    QPointer<ObjectRightsWindow> objectRightsWindow_;
    QPointer<LocationRightsWindow> locationRightsWindow_;
};

}  // namespace security

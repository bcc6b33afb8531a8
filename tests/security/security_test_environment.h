#pragma once

#include "security/store_profile.h"
#include "support/temporary_settings.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>

namespace security {
class Security;
}

namespace security_test {

// A workstation of its own for one test: machine, user and protected
// settings files in a temporary folder, SharedData pointing at a store
// folder there, the store password set. The store itself is made by
// createStore().
class SecurityTestEnvironment {
public:
    SecurityTestEnvironment();
    ~SecurityTestEnvironment();

    QString folder() const { return folder_.path(); }
    QString sharedData() const;
    QString storeFile() const;
    QString storeConnectionString() const;

    void setMachineValue(const QString& name, const QString& value) const;
    QString machineValue(const QString& name) const;
    void setUserValue(const QString& name, const QString& value) const;
    QString userValue(const QString& name) const;

    void createStore() const;
    // Adds a user whose password is hashed (or, with oldForm, scrambled).
    std::int64_t addUser(const QString& userId, const QString& password, bool oldForm = false) const;
    QString storedPassword(const QString& userId) const;
    // A file-database profile on a fresh SQLite company database.
    QString addFileProfile(const QString& databaseId, const QString& description) const;
    void addProfile(const security::StoreProfile& profile) const;

    // init() on a Security object, which must succeed.
    void initialise(security::Security& security) const;

private:
    QTemporaryDir folder_;
    testsupport::TemporarySettings settings_{folder_.path()};
};

}  // namespace security_test

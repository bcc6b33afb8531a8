#pragma once

#include <QString>

namespace security {
class Security;
}

namespace shell {

// What a Security object names after a login: kept before the next login so
// a login whose company cannot be opened can be undone.
struct LoginSnapshot {
    QString user;
    QString companyId;
    QString companyName;
    QString connectionString;
    bool loginSucceed = false;

    static LoginSnapshot of(const security::Security& security);
    void restoreInto(security::Security& security) const;
    // Another user or another company than `other`.
    bool namesOtherSessionThan(const LoginSnapshot& other) const;
};

}  // namespace shell

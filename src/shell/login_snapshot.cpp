/*
 * Copies the login fields of a Security object out and back, and compares two such copies.
 */
#include "shell/login_snapshot.h"

#include "security/security.h"

namespace shell {

LoginSnapshot LoginSnapshot::of(const security::Security& security)
{
    // The order is that of the struct's fields; four are strings, so a swap would still compile.
    return {security.user(), security.companyId(), security.companyName(),
            security.returnConnectionString(), security.loginSucceed()};
}

void LoginSnapshot::restoreInto(security::Security& security) const
{
    security.setUser(user);
    security.setCompanyId(companyId);
    security.setCompanyName(companyName);
    security.setReturnConnectionString(connectionString);
    security.setLoginSucceed(loginSucceed);
}

bool LoginSnapshot::namesOtherSessionThan(const LoginSnapshot& other) const
{
    // Case does not count for the user: "ANN" equals "ann".
    return user.compare(other.user, Qt::CaseInsensitive) != 0 || connectionString != other.connectionString;
}

}  // namespace shell

/*
 * Plays the login's result into the security object; a cancelled login sets only the success flag
 * and leaves the other fields untouched.
 */
#include "scripted_login.h"

#include "security/security.h"

namespace shell_test {

void ScriptedLogin::operator()(security::Security& security) const
{
    security.setLoginSucceed(succeed);
    if (!succeed)
        return;
    security.setUser(user);
    security.setCompanyId(companyId);
    security.setCompanyName(companyName);
    security.setReturnConnectionString(connectionString);
}

}  // namespace shell_test

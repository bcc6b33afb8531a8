#pragma once

#include "shell/company_session.h"

#include <QString>

namespace shell_test {

// A login as the login window would leave it: who logged in, into which
// profile; cancelled when `succeed` is false.
struct ScriptedLogin {
    QString user;
    QString companyId;
    QString companyName;
    QString connectionString;
    bool succeed = true;

    void operator()(security::Security& security) const;
};

// A session whose every login is the one `next` holds at that moment.
class ScriptedSession : public shell::CompanySession {
public:
    ScriptedSession() : CompanySession([this](security::Security& s) {
        ++logins;
        next(s);
    }) {}

    ScriptedLogin next;
    int logins = 0;
};

}  // namespace shell_test

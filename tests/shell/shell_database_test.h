#pragma once

#include "scripted_login.h"
#include "shell_test_environment.h"

#include "support/backend_fixture.h"

#include <QString>

#include <memory>

namespace shell_test {

// A company database on each back end with its GLSetup row and voucher
// books, settings files of the test's own, and a session logged in to it.
class ShellDatabaseTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs `user` in to the test's company.
    void logIn(const QString& user);
    // A right of the catalogue granted to the user.
    void grant(const QString& user, const QString& key, const QString& module = {}, const QString& subMenu = {});

    std::unique_ptr<ShellTestEnvironment> environment_;
    std::unique_ptr<ScriptedSession> session_;
};

// The same with "ADMIN" logged in.
class AdminShellTest : public ShellDatabaseTest {
protected:
    void SetUp() override;
};

}  // namespace shell_test

#pragma once

#include "common/company.h"
#include "common/inventory.h"
#include "common/pos.h"
#include "security/first_run_setup.h"
#include "security/security.h"

#include <QString>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace shell {

// The shell-wide state of the main program: the open company's connection,
// the Security object of the logged-in user and the company's settings
// objects, which always name the same company (or all none).
class CompanySession {
public:
    // Runs the login on the Security object: init() and login() unless a
    // test scripts it.
    using LoginRunner = std::function<void(security::Security&)>;
    // Asked before a login that names another user or company replaces the
    // open one: closes that session's windows, false when they stay open.
    using SessionChange = std::function<bool()>;

    enum class Outcome { Cancelled, Opened, Failed, Kept };

    explicit CompanySession(LoginRunner login = {});
    ~CompanySession();
    CompanySession(const CompanySession&) = delete;
    CompanySession& operator=(const CompanySession&) = delete;

    // Logs in and opens the chosen company, upgrading a company database
    // made by an earlier program. A failed or cancelled login, a company
    // database that cannot be opened or upgraded, a profile without connection
    // string, or windows that refuse to close leave the previous company in
    // force in every respect (none before the first). A failure is shown in
    // a critical box titled "Kestrix".
    Outcome openCompany(const SessionChange& sessionChange = {});
    // Fills the demo company again after an upgrade, so that a demo company
    // made by an earlier program shows what the newer screens need.
    void setDemoFiller(security::CompanyFiller fillDemo) { fillDemo_ = std::move(fillDemo); }
    // Closes the company connection; everything else stays.
    void closeConnection();

    bool hasCompany() const { return connection_ != nullptr; }
    // The company connection; null before the first company.
    db::Connection* connection() const { return connection_.get(); }
    // The company connection, opened when closed; throws core::Error
    // without a company.
    db::Connection& openedConnection();

    security::Security& security() { return security_; }
    // Made at its first use, after the first start: its creation reads the
    // reports folder, which the first start writes.
    common::Company& company();
    common::Inventory& inventory() { return inventory_; }
    common::POS& pos() { return pos_; }
    QString user() const { return security_.user(); }

    bool loggedIn() const { return loggedIn_; }
    // 1 the navigation tree, anything else the collapsible groups.
    int navigationStyle() const { return navigationStyle_; }
    const QString& currentModule() const { return currentModule_; }
    void setCurrentModule(const QString& module) { currentModule_ = module; }
    const QString& currentSubMenu() const { return currentSubMenu_; }
    void setCurrentSubMenu(const QString& subMenu) { currentSubMenu_ = subMenu; }

private:
    std::unique_ptr<db::Connection> connectionTo(const QString& connectionString) const;
    void readNavigationStyle();

    LoginRunner login_;
    security::CompanyFiller fillDemo_;
    security::Security security_;
    std::unique_ptr<common::Company> company_;
    common::Inventory inventory_;
    common::POS pos_;
    std::unique_ptr<db::Connection> connection_;
    bool loggedIn_ = false;
    int navigationStyle_ = 0;
    QString currentModule_;
    QString currentSubMenu_;
};

}  // namespace shell

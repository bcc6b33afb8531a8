#pragma once

#include "support/backend_fixture.h"

#include <QString>

namespace security_test {

// A fresh company database with the rights tables, on each backend. What a
// test needs in it before it runs goes in fillCompany().
class RightsCompanyTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override;
    virtual void fillCompany() {}

    void addObject(const QString& key, const QString& caption, const QString& module, const QString& subMenu);
    void grant(const QString& user, const QString& key, int rights);
};

}  // namespace security_test

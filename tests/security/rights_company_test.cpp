/*
 * Prepares a company database for the rights tests: the base set-up runs, then fillCompany() of
 * the derived fixture, which can add objects and grant rights on them.
 */
#include "rights_company_test.h"

namespace security_test {

void RightsCompanyTest::SetUp()
{
    CompanyDatabaseTest::SetUp();
    // A skip or fatal failure in the base returns from the base method alone, so it is tested
    // again here.
    if (IsSkipped() || HasFatalFailure())
        return;
    fillCompany();
}

void RightsCompanyTest::addObject(const QString& key, const QString& caption, const QString& module,
                                  const QString& subMenu)
{
    run(QStringLiteral("INSERT INTO Objects (ObjSName, ObjName, ModuleName, SubMenu) VALUES (?, ?, ?, ?)"),
        {key, caption, module, subMenu});
}

void RightsCompanyTest::grant(const QString& user, const QString& key, int rights)
{
    // The key is looked up in Objects, so add the object first; an unknown key selects no row and
    // inserts nothing.
    run(QStringLiteral("INSERT INTO UserAuth (UserID, ObjID, Rights) SELECT ?, ObjID, ? FROM Objects "
                       "WHERE ObjSName = ?"),
        {user, rights, key});
}

}  // namespace security_test

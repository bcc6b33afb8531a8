#include "rights_company_test.h"

#include "database/schema_runner.h"
#include "platform/db/query.h"

namespace security_test {

void RightsCompanyTest::SetUp()
{
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    database::createCompanyDatabase(connection());
    fillCompany();
}

void RightsCompanyTest::addObject(const QString& key, const QString& caption, const QString& module,
                                  const QString& subMenu)
{
    db::execute(connection(),
                QStringLiteral("INSERT INTO Objects (ObjSName, ObjName, ModuleName, SubMenu) VALUES (?, ?, ?, ?)"),
                {key, caption, module, subMenu});
}

void RightsCompanyTest::grant(const QString& user, const QString& key, int rights)
{
    db::execute(connection(),
                QStringLiteral("INSERT INTO UserAuth (UserID, ObjID, Rights) SELECT ?, ObjID, ? FROM Objects "
                               "WHERE ObjSName = ?"),
                {user, rights, key});
}

}  // namespace security_test

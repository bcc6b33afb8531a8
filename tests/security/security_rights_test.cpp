/*
 * Checks the answers security::Security gives about object, module, sub-menu and location rights,
 * mostly against a company database. fillCompany() puts catalogue rows and CLERK's grants in place
 * and hands the connection string to security_, so the parameterised tests start from the same
 * rows. They then ask security_ and, where a call may write, count rows in Objects over the
 * fixture's own connection(). The last test gives Security no connection string and so needs no
 * database.
 */
#include "rights_company_test.h"
#include "support/builders/location.h"

#include "platform/db/error.h"
#include "platform/db/query.h"
#include "security/security.h"

#include <gtest/gtest.h>

namespace {

// A company database with the rights tables, a few catalogue keys and one
// ordinary user "CLERK" holding some of them.
class SecurityRights : public security_test::RightsCompanyTest {
protected:
    // GLJV is granted with 1, ICRec with 0 and GLCOA not at all, so a granted, a refused and a
    // missing row can be told apart. The module tests rest on this too: Accounts has a granted key
    // only under Entry, and Inventory has none.
    void fillCompany() override
    {
        addObject(QStringLiteral("GLCOA"), QStringLiteral("Accounts"), QStringLiteral("Setup"));
        addObject(QStringLiteral("GLJV"), QStringLiteral("Accounts"), QStringLiteral("Entry"));
        addObject(QStringLiteral("ICRec"), QStringLiteral("Inventory"), QStringLiteral("Entry"));
        grant(QStringLiteral("CLERK"), QStringLiteral("GLJV"), 1);
        grant(QStringLiteral("CLERK"), QStringLiteral("ICRec"), 0);
        security_.setReturnConnectionString(connectionString());
    }

    // A catalogue key whose caption is the key and " screen".
    void addObject(const QString& key, const QString& module, const QString& subMenu)
    {
        // The qualified name is needed because this three-argument function hides the base one,
        // which takes the caption as well.
        RightsCompanyTest::addObject(key, key + QStringLiteral(" screen"), module, subMenu);
    }

    // Counts over connection() and not through security_, so a row that security_ wrote is checked
    // independently of its answers.
    int objectRows(const QString& key)
    {
        return db::scalar(connection(), QStringLiteral("SELECT COUNT(*) FROM Objects WHERE ObjSName = ?"),
                          {key})
            .toInt();
    }

    security::Security security_;
};

// The first call inserts the row. The second, from the other built-in account, finds it there, so
// the count is 1 both times.
TEST_P(SecurityRights, AdminRegistersAKeyOnce)
{
    EXPECT_TRUE(security_.returnRights(QStringLiteral("ADMIN"), QStringLiteral("ICTrans"),
                                       QStringLiteral("Transfers"), QStringLiteral("Inventory"),
                                       QStringLiteral("Entry"), 1));
    EXPECT_EQ(objectRows(QStringLiteral("ICTrans")), 1);
    EXPECT_TRUE(security_.returnRights(QStringLiteral("KESTRIX"), QStringLiteral("ICTrans"),
                                       QStringLiteral("Transfers"), QStringLiteral("Inventory"),
                                       QStringLiteral("Entry"), 1));
    EXPECT_EQ(objectRows(QStringLiteral("ICTrans")), 1);
    // Reading the row back shows that the third, fourth and fifth arguments landed in ObjName,
    // ModuleName and SubMenu in that order.
    db::Query row(connection(),
                  QStringLiteral("SELECT ObjName, ModuleName, SubMenu FROM Objects WHERE ObjSName = ?"));
    row.exec({QStringLiteral("ICTrans")});
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text(QStringLiteral("ObjName")), QStringLiteral("Transfers"));
    EXPECT_EQ(row.text(QStringLiteral("ModuleName")), QStringLiteral("Inventory"));
    EXPECT_EQ(row.text(QStringLiteral("SubMenu")), QStringLiteral("Entry"));
}

// fillCompany() already holds ICRec, so asking for ICREC must find that row and not try to add a
// second one.
TEST_P(SecurityRights, KeysDifferingInCaseAreOneKey)
{
    EXPECT_TRUE(security_.returnRights(QStringLiteral("ADMIN"), QStringLiteral("ICREC"),
                                       QStringLiteral("Receipts Entry"), QStringLiteral("Inventory"),
                                       QStringLiteral("Entry"), 1));
    EXPECT_EQ(objectRows(QStringLiteral("ICRec")), 1);
}

// Two workstations registering one key at the same moment meet the index.
TEST_P(SecurityRights, TheCatalogueHoldsOneRowPerKey)
{
    // This insert goes past security_ straight to the table, so the refusal comes from the
    // database itself and holds for other writers too.
    EXPECT_THROW(addObject(QStringLiteral("icrec"), QStringLiteral("Inventory"), QStringLiteral("Entry")),
                 db::DatabaseError);
    EXPECT_EQ(objectRows(QStringLiteral("ICRec")), 1);
}

TEST_P(SecurityRights, RegistrationIsSkippedWhereItMustNotHappen)
{
    // add is passed as the last argument of returnRights(), and answer is the result expected from
    // it.
    struct Case {
        const char* user;
        const char* subMenu;
        int add;
        bool answer;
    };
    // The first three rows are answered true because ADMIN holds every right, yet nothing is
    // registered: the first is stopped by its sub-menu, the next two by an add other than 1. The
    // last two do pass add 1, but only the exact spellings ADMIN and KESTRIX are built in, so
    // these count as ordinary users without a grant.
    const Case cases[] = {
        {"ADMIN", "Admininstrative Services", 1, true},
        {"ADMIN", "Entry", 0, true},
        {"ADMIN", "Entry", 2, true},
        {"admin", "Entry", 1, false},
        {"Kestrix", "Entry", 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(security_.returnRights(QString::fromLatin1(c.user), QStringLiteral("NEWKEY"),
                                         QStringLiteral("New"), QStringLiteral("Inventory"),
                                         QString::fromLatin1(c.subMenu), c.add),
                  c.answer)
            << c.user << " " << c.subMenu << " " << c.add;
        // The cases share one key, so a row written by one of them also fails the later ones; the
        // first failure reported is the one to look at.
        EXPECT_EQ(objectRows(QStringLiteral("NEWKEY")), 0) << c.user << " " << c.subMenu;
    }
}

TEST_P(SecurityRights, ObjectRightsOfAnOrdinaryUser)
{
    EXPECT_TRUE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("GLJV")));
    // The object key is matched in any case, although the built-in user names are not.
    EXPECT_TRUE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("gljv")));
    EXPECT_FALSE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("ICRec")));  // Rights 0
    EXPECT_FALSE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("GLCOA")));  // no row
    EXPECT_FALSE(security_.returnRights(QStringLiteral("OTHER"), QStringLiteral("GLJV")));
    // An ordinary user never registers a key: even with add 1 the answer is false and the
    // catalogue stays as it was.
    EXPECT_FALSE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("NOSUCH"),
                                        QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), 1));
    EXPECT_EQ(objectRows(QStringLiteral("NOSUCH")), 0);
}

TEST_P(SecurityRights, ModuleAndSubMenuRights)
{
    // The module right follows from the single grant on GLJV; a module needs one granted key, not
    // all of them, as GLCOA is in Accounts too.
    EXPECT_TRUE(security_.returnMRights(QStringLiteral("CLERK"), QStringLiteral("Accounts")));
    EXPECT_FALSE(security_.returnMRights(QStringLiteral("CLERK"), QStringLiteral("Inventory")));  // cRights 0
    EXPECT_FALSE(security_.returnMRights(QStringLiteral("CLERK"), QStringLiteral("Point of Sale")));
    EXPECT_TRUE(security_.returnSMRights(QStringLiteral("CLERK"), QStringLiteral("Accounts"),
                                         QStringLiteral("Entry")));
    // Setup holds only GLCOA, which CLERK has no row for, so the right to Accounts as a module
    // does not carry over to it.
    EXPECT_FALSE(security_.returnSMRights(QStringLiteral("CLERK"), QStringLiteral("Accounts"),
                                          QStringLiteral("Setup")));
    EXPECT_FALSE(security_.returnSMRights(QStringLiteral("CLERK"), QStringLiteral("Inventory"),
                                          QStringLiteral("Entry")));
    // Built-in accounts get true even for modules and sub-menus that no catalogue row names.
    EXPECT_TRUE(security_.returnMRights(QStringLiteral("ADMIN"), QStringLiteral("Point of Sale")));
    EXPECT_TRUE(security_.returnSMRights(QStringLiteral("KESTRIX"), QStringLiteral("x"), QStringLiteral("y")));
}

TEST_P(SecurityRights, LocationRights)
{
    // Only TransferFrom at location 3 is granted. The third argument 1 asks for that right, so
    // kind 0 at location 3 and kind 1 at location 4 must both fail.
    testsupport::grantLocation(connection(), QStringLiteral("CLERK"), 3, testsupport::LocationRight::TransferFrom);
    EXPECT_TRUE(security_.getLocRights(QStringLiteral("CLERK"), 3, 1));
    EXPECT_FALSE(security_.getLocRights(QStringLiteral("CLERK"), 3, 0));
    EXPECT_FALSE(security_.getLocRights(QStringLiteral("CLERK"), 4, 1));
    EXPECT_TRUE(security_.getLocRights(QStringLiteral("ADMIN"), 4, 2));
}

// The kept connection must see what other connections commit meanwhile.
TEST_P(SecurityRights, AnswersFollowChangesMadeElsewhere)
{
    // Asking once before the change matters: security_ has then already read the database, and an
    // answer kept from that moment would show up below.
    EXPECT_FALSE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("GLCOA")));
    grant(QStringLiteral("CLERK"), QStringLiteral("GLCOA"), 1);
    EXPECT_TRUE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("GLCOA")));
    // This zeroes every row of CLERK, GLJV included, so the module right to Accounts goes with it.
    db::execute(connection(), QStringLiteral("UPDATE UserAuth SET Rights = 0 WHERE UserID = ?"),
                {QStringLiteral("CLERK")});
    EXPECT_FALSE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("GLJV")));
    EXPECT_FALSE(security_.returnMRights(QStringLiteral("CLERK"), QStringLiteral("Accounts")));
}

TEST_P(SecurityRights, AnotherConnectionStringIsAskedAnew)
{
    EXPECT_TRUE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("GLJV")));
    // The folder does not exist, so the database cannot be opened. The answer must turn to false
    // without an exception, and the true from the first database must not be reused.
    security_.setReturnConnectionString(QStringLiteral("Provider=SQLite;Data Source=/nonexistent/dir/x.db"));
    EXPECT_FALSE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("GLJV")));
    security_.setReturnConnectionString(connectionString());
    EXPECT_TRUE(security_.returnRights(QStringLiteral("CLERK"), QStringLiteral("GLJV")));
}

// TEST_P bodies run only through an instantiation, so the fixture has to be named here.
KESTRIX_BOTH_BACKENDS(SecurityRights);

// Without a connection string ordinary users are refused and no error is raised, while the
// built-in account is still let in.
TEST(SecurityRightsWithoutDatabase, EmptyConnectionStringRefusesOrdinaryUsersOnly)
{
    security::Security security;
    const QString user = QStringLiteral("CLERK");
    EXPECT_FALSE(security.returnRights(user, QStringLiteral("GLJV")));
    EXPECT_FALSE(security.returnMRights(user, QStringLiteral("Accounts")));
    EXPECT_FALSE(security.returnSMRights(user, QStringLiteral("Accounts"), QStringLiteral("Entry")));
    EXPECT_FALSE(security.getLocRights(user, 1, 0));
    const QString admin = QStringLiteral("ADMIN");
    // Add 1 with an ordinary sub-menu would normally register the key; with no database to write
    // to, the answer is still true.
    EXPECT_TRUE(security.returnRights(admin, QStringLiteral("GLJV"), QStringLiteral("JV"),
                                      QStringLiteral("Accounts"), QStringLiteral("Entry"), 1));
    EXPECT_TRUE(security.returnMRights(admin, QStringLiteral("Accounts")));
    EXPECT_TRUE(security.returnSMRights(admin, QStringLiteral("Accounts"), QStringLiteral("Entry")));
    EXPECT_TRUE(security.getLocRights(admin, 1, 0));
}

}  // namespace

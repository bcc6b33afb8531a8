/*
 * Checks what a logged-in user finds in the shell's navigation. A test grants rights and logs in,
 * then asks visibleNavigation for the nodes the session's security lets through and
 * ModuleListBuilder for the items under one node. Filling a list can also write rows to Objects,
 * so the tests read that table back after the fills. The company row and voucher books they rely
 * on come from ShellDatabaseTest.
 */
#include "shell_database_test.h"

#include "platform/db/query.h"
#include "shell/company_session.h"
#include "shell/list_item.h"
#include "shell/module_list_builder.h"
#include "shell/navigation_catalogue.h"
#include "shell/visible_navigation.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order of the nodes, so a comparison checks the sequence as well as the set.
QStringList keysOf(const std::vector<const shell::NavigationNode*>& nodes)
{
    QStringList keys;
    for (const shell::NavigationNode* node : nodes)
        keys << node->key;
    return keys;
}

QStringList keysOf(const std::vector<shell::ListItem>& items)
{
    QStringList keys;
    for (const shell::ListItem& item : items)
        keys << item.key;
    return keys;
}

class NavigationTest : public shell_test::ShellDatabaseTest {
protected:
    // A new builder serves each call; what one fill leaves for the next lies in the session and
    // the database.
    std::vector<shell::ListItem> fill(const char* node)
    {
        return shell::ModuleListBuilder(*session_).fill(QLatin1String(node));
    }

    // A column name cannot be a bound parameter, so it is spliced into the SQL and must be a
    // literal of the test; the key is bound.
    QString registered(const QString& key, const char* column)
    {
        return db::scalar(connection(), QStringLiteral("SELECT %1 FROM Objects WHERE ObjSName = ?").arg(QLatin1String(column)),
                          {key})
            .toString();
    }
};

TEST_P(NavigationTest, OrdinaryUserSeesOnlyWhatHisRightsReach)
{
    grant(QStringLiteral("CLERK"), QStringLiteral("ICRec"), QStringLiteral("Inventory"), QStringLiteral("Entry"));
    grant(QStringLiteral("CLERK"), QStringLiteral("AdminTXSL"), QStringLiteral("Main"), QStringLiteral("Tax Services"));
    logIn(QStringLiteral("CLERK"));
    // Two rights give three nodes: ICRec brings both InventoryD, which lists it, and Inventory
    // above it. AdminTXSL appears under Tax although its right is filed under Main.
    EXPECT_EQ(keysOf(shell::visibleNavigation(session_->security())),
              (QStringList{"Tax", "Inventory", "InventoryD"}));
    EXPECT_EQ(keysOf(fill("InventoryD")), QStringList{"ICRec"});
    EXPECT_EQ(keysOf(fill("Tax")), QStringList{"AdminTXSL"});
    EXPECT_TRUE(fill("InventoryDE").empty());
}

TEST_P(NavigationTest, AdministratorSeesEverythingAndRegistersAsHeBrowses)
{
    logIn(QStringLiteral("ADMIN"));
    const auto nodes = shell::visibleNavigation(session_->security());
    // No right was granted here, yet the count equals the whole catalogue.
    EXPECT_EQ(nodes.size(), shell::navigationNodes().size());
    EXPECT_EQ(nodes.front()->key, QStringLiteral("Admin"));

    EXPECT_EQ(keysOf(fill("Admin")), (QStringList{"AdminUsers", "AdminUserAuth", "UserLocs", "AdminShortcuts"}));
    EXPECT_EQ(fill("InventoryD").size(), 10u);
    EXPECT_EQ(fill("Tax").size(), 1u);
    // This row exists because the InventoryD fill above wrote it, so the fills must come before
    // these checks.
    EXPECT_EQ(registered(QStringLiteral("ICRec"), "ModuleName"), QStringLiteral("Inventory"));
    EXPECT_EQ(registered(QStringLiteral("ICRec"), "SubMenu"), QStringLiteral("Entry"));
    EXPECT_EQ(registered(QStringLiteral("ICRec"), "ObjName"), QStringLiteral("Receipts Entry"));
    // The column asked for is the key itself, so an empty answer means that there is no row.
    EXPECT_TRUE(registered(QStringLiteral("AdminUsers"), "ObjSName").isEmpty());
    EXPECT_TRUE(registered(QStringLiteral("UserLocs"), "ObjSName").isEmpty()) << "administrative services";
    // One module in both navigation styles: a data transfer item is found
    // again by the question its node asks.
    EXPECT_EQ(fill("DataTransfer").size(), 4u);
    EXPECT_EQ(registered(QStringLiteral("ExportDB"), "ModuleName"), QStringLiteral("Main"));
    EXPECT_EQ(registered(QStringLiteral("ExportDB"), "SubMenu"), QStringLiteral("Data Transfer"));
    EXPECT_TRUE(fill("AccountsFR").empty());
    EXPECT_TRUE(fill("Main").empty());
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());
}

TEST_P(NavigationTest, ItemCodesBooksAndSettingsCaptions)
{
    logIn(QStringLiteral("ADMIN"));
    shell_test::ShellTestEnvironment::setUserValue(QStringLiteral("ShowTCode"), QStringLiteral("1"));
    const auto entry = fill("AccountsD");
    // Of the three books only JV and CP are listed; SL is stored with Integrated 1 and stays out.
    EXPECT_EQ(keysOf(entry), (QStringList{"GLTrans", "GLBOOK-JV", "GLBOOK-CP"}));
    EXPECT_EQ(entry[0].displayText, QStringLiteral("GLTrans - Journal Entry"));
    EXPECT_EQ(entry[2].caption, QStringLiteral("Cash Payments Entry"));
    EXPECT_EQ(entry[2].icon, QStringLiteral("Entry1"));
    EXPECT_EQ(registered(QStringLiteral("GLBOOK-CP"), "ObjName"), QStringLiteral("Cash Payments Entry"));

    // With "1" the key stood before the caption; "1.0" does not switch that on, so the editing
    // item below shows its caption alone.
    shell_test::ShellTestEnvironment::setUserValue(QStringLiteral("ShowTCode"), QStringLiteral("1.0"));
    const auto editing = fill("AccountsDE");
    EXPECT_EQ(keysOf(editing), (QStringList{"GLTransE", "GLBOKE-JV", "GLBOKE-CP"}));
    EXPECT_EQ(editing[1].displayText, QStringLiteral("Journal Voucher Editing"));
    EXPECT_EQ(editing[0].icon, QStringLiteral("MSN"));

    const auto setup = fill("AccountsSetup");
    // The captions are built from the company's segment names, Region and Branch.
    EXPECT_EQ(setup[1].caption, QStringLiteral("Region Values"));
    EXPECT_EQ(setup[2].caption, QStringLiteral("Branch Values"));
}

KESTRIX_BOTH_BACKENDS(NavigationTest);

}  // namespace

/*
 * Checks the chart of accounts tree at three levels: the flat node list built from the database,
 * the step from a node's key to the setup screen that edits it, and the window that shows the
 * result. Each node names its parent by key, so a parent has to stand in the list before its
 * children. The form of a key tells its level, which is all the second step has to go by. The
 * window reads the tables when it opens and again on refresh, not in between.
 */
#include "shell/dispatching_shell_test.h"

#include "shell/forms/accounttree/account_tree.h"
#include "support/widget_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using shell::forms::AccountTreeNode;
using shell::forms::AccountTreeTarget;
using Look = AccountTreeNode::Look;

class AccountTreeTest : public shell_test::DispatchingShellTest {
protected:
    void SetUp() override
    {
        DispatchingShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        logIn(QStringLiteral("ADMIN"));
    }

    // Rows go in out of code order, so a sorted result proves the sorting. Two rows have no parent
    // and must not appear: 09-001 has no segment 09, and 01-003-0001 has no second segment 01-003.
    void fillChart()
    {
        run("INSERT INTO GLSEG1 (Seg1ID, SegmentName, Family) VALUES ('01', 'Current assets', 0), ('05', 'Running costs', 2), "
            "('02', 'Fixed assets', 0)");
        run("INSERT INTO GLSEG2 (Seg2ID, SegmentName) VALUES ('01-002', 'Bank'), ('01-001', 'Cash'), "
            "('09-001', 'Orphan')");
        run("INSERT INTO GLAMF (AccountID, AccountName, Segment1, Segment2) VALUES ('01-001-0002', 'Petty cash', '01', '01-001'), "
            "('01-001-0001', 'Main cash', '01', '01-001'), ('01-003-0001', 'Nowhere', '01', '01-003')");
    }

    // The part of the tree that needs no data: the root and four families, whose keys end in the
    // Family number of GLSEG1. Each entry gives the parent's key, its own key, the text and the
    // look.
    static std::vector<AccountTreeNode> families()
    {
        return {{"", "COA", "North Traders Chart of Account", Look::BoldBlue},
                {"COA", "T0-0", "Asset Accounts", Look::Plain},
                {"COA", "T0-1", "Liability Accounts", Look::Plain},
                {"COA", "T0-2", "Expense Accounts", Look::Plain},
                {"COA", "T0-3", "Revenue Accounts", Look::Plain}};
    }
};

TEST_P(AccountTreeTest, NodesNestFamiliesSegmentsAndAccountsInCodeOrder)
{
    EXPECT_EQ(shell::forms::accountTreeNodes(&connection(), "North Traders"), families());
    // A null connection is allowed and gives the same bare tree as empty tables.
    EXPECT_EQ(shell::forms::accountTreeNodes(nullptr, "North Traders"), families());

    fillChart();
    std::vector<AccountTreeNode> expected = families();
    // The order is by level within each first segment, not depth first: 01 is followed by both its
    // second segments, then by the accounts. Family 2 puts segment 05 under T0-2.
    const std::vector<AccountTreeNode> below{
        {"T0-0", "S1-01", "01 Current assets", Look::Plain},
        {"S1-01", "01-001", "01-001 Cash", Look::Blue},
        {"S1-01", "01-002", "01-002 Bank", Look::Blue},
        {"01-001", "01-001-0001", "01-001-0001 Main cash", Look::Bold},
        {"01-001", "01-001-0002", "01-001-0002 Petty cash", Look::Bold},
        {"T0-0", "S1-02", "02 Fixed assets", Look::Plain},
        {"T0-2", "S1-05", "05 Running costs", Look::Plain},
    };
    expected.insert(expected.end(), below.begin(), below.end());
    EXPECT_EQ(shell::forms::accountTreeNodes(&connection(), "North Traders"), expected);
}

TEST_P(AccountTreeTest, ModifyOpensTheSetupScreenOfSegmentsAndAccountsOnly)
{
    struct Case {
        const char* key;
        std::optional<AccountTreeTarget> target;
    };
    // The root and the families have no screen. Otherwise S1- marks a first segment and is
    // dropped, one dash means a second segment and two dashes an account. Blanks around the key
    // are ignored, so " S1-05 " gives 05.
    const std::vector<Case> cases{
        {"COA", std::nullopt},
        {"T0-2", std::nullopt},
        {" S1-05 ", AccountTreeTarget{"frmGLSeg1", "05"}},
        {"01-001", AccountTreeTarget{"frmGLSeg2", "01-001"}},
        {"01-001-0001", AccountTreeTarget{"frmGLAMF", "01-001-0001"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::forms::accountTreeTarget(QLatin1String(c.key)), c.target) << c.key;
}

TEST_P(AccountTreeTest, TheWindowShowsTheChartAndRefreshes)
{
    fillChart();
    dispatcher_->openModule(QStringLiteral("GLAMFN"));
    ASSERT_EQ(open().size(), 1);
    QWidget* window = open().front();
    EXPECT_EQ(window->windowTitle(), "Chart of Account");
    auto* tree = uidriver::child<QTreeWidget>(window, "tvCOA");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(root->foreground(0).color(), QColor(0, 0, 255));
    ASSERT_EQ(root->childCount(), 4);
    QTreeWidgetItem* assets = root->child(0);
    EXPECT_FALSE(assets->isExpanded());
    // Segments 01 and 02 both have family 0. The path 0, 0, 1 below then leads through 01 and
    // 01-001 to its second account.
    ASSERT_EQ(assets->childCount(), 2);
    EXPECT_EQ(assets->child(0)->child(0)->child(1)->text(0), "01-001-0002 Petty cash");
    EXPECT_TRUE(assets->child(0)->child(0)->child(1)->font(0).bold());

    // The root opens nothing.
    tree->setCurrentItem(root);
    uidriver::click(window, "cmdEdit");
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());

    run("UPDATE GLAMF SET AccountName = 'Till' WHERE AccountID = '01-001-0002'");
    // The window keeps showing the old name until it is refreshed, whatever happens to the row.
    EXPECT_EQ(assets->child(0)->child(0)->child(1)->text(0), "01-001-0002 Petty cash");
    uidriver::click(window, "cmdRef");
    // The path starts from the tree again, because item pointers taken before a refresh need not
    // outlive it.
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->child(0)->child(0)->child(1)->text(0), "01-001-0002 Till");
    // Opening the same key again adds no second window.
    dispatcher_->openModule(QStringLiteral("GLAMFN"));
    EXPECT_EQ(open().size(), 1);
}

KESTRIX_BOTH_BACKENDS(AccountTreeTest);

}  // namespace

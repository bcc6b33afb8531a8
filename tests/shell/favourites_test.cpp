/*
 * Checks the favourites of each user, the saved shortcuts and the id of the open company, all
 * through the session of a logged-in ADMIN. Favourites and shortcuts are written through their
 * stores, then read back either from the store itself or through the module list builder, which
 * turns the same rows into list entries. The id is read by a free function while the test changes
 * GLSetup underneath it.
 */
#include "shell_database_test.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shell/company_db_id.h"
#include "shell/favourites_store.h"
#include "shell/module_list_builder.h"
#include "shell/shortcut_store.h"

#include <gtest/gtest.h>

namespace {

class FavouritesTest : public shell_test::ShellDatabaseTest {
protected:
    void SetUp() override
    {
        // A fatal failure or a skip in the base only ends the base's own SetUp, so it has to be
        // asked for here, before a login that needs the session.
        ShellDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        logIn(QStringLiteral("ADMIN"));
    }

    // Makes a new store for each call, so what a test reads back cannot come from a store object
    // it used before.
    shell::FavouritesStore store() { return shell::FavouritesStore(session_->openedConnection()); }

    // Joins key and sort number, so one comparison checks the content, the order and the
    // numbering: ICLoc with number 2 gives "ICLoc:2".
    QStringList listed(const QString& user)
    {
        QStringList keys;
        for (const shell::Favourite& favourite : store().list(user))
            keys << QStringLiteral("%1:%2").arg(favourite.key).arg(favourite.sortId);
        return keys;
    }
};

TEST_P(FavouritesTest, EachUserKeepsHisOwnListInTheOrderAdded)
{
    EXPECT_EQ(store().add(QStringLiteral("ADMIN"), QStringLiteral("ICRec"), QStringLiteral("Receipts Entry"),
                          QStringLiteral("Entry")),
              1);
    EXPECT_EQ(store().add(QStringLiteral("ADMIN"), QStringLiteral("ICLoc"), QStringLiteral("Locations"), {}), 2);
    // Numbers run separately for each user: CLERK's first entry gets 1 although ADMIN already has
    // two.
    EXPECT_EQ(store().add(QStringLiteral("CLERK"), QStringLiteral("PO"), QStringLiteral("Orders"), {}), 1);
    store().remove(QStringLiteral("ADMIN"), QStringLiteral("ICRec"));
    // Removing ICRec leaves a gap at 1 that is not filled again. One entry is left, yet the new
    // number is 3, since counting entries would give 2 and tie with ICLoc.
    EXPECT_EQ(store().add(QStringLiteral("ADMIN"), QStringLiteral("GLPost"), QStringLiteral("Posting"), {}), 3);
    EXPECT_EQ(listed(QStringLiteral("ADMIN")), (QStringList{"ICLoc:2", "GLPost:3"}));
    EXPECT_EQ(listed(QStringLiteral("CLERK")), QStringList{"PO:1"});
    // Removing a key that is not in the list is no error and leaves the other entries alone.
    store().remove(QStringLiteral("ADMIN"), QStringLiteral("NOSUCH"));
    EXPECT_EQ(listed(QStringLiteral("ADMIN")).size(), 2);
}

TEST_P(FavouritesTest, FavouritesAndShortcutsFillTheirLists)
{
    store().add(QStringLiteral("ADMIN"), QStringLiteral("ICLoc"), QStringLiteral("Locations"), QStringLiteral("Setup"));
    store().add(QStringLiteral("ADMIN"), QStringLiteral("PO"), QStringLiteral("Orders"), {});
    shell::ShortcutStore shortcuts(session_->openedConnection());
    shortcuts.save({QStringLiteral("insightA"), QStringLiteral("A screen"), QStringLiteral("JV"),
                    QStringLiteral("QVICLOC.CTLICLOC"), QStringLiteral("A"), QStringLiteral("F")});
    // Saving under an existing key replaces the shortcut instead of adding a second one, and an
    // edit flag given as "True" reads back as "T".
    shortcuts.save({QStringLiteral("insightA"), QStringLiteral("A screen again"), QStringLiteral("JV"),
                    QStringLiteral("QVICLOC.CTLICLOC"), QStringLiteral("A"), QStringLiteral("True")});
    ASSERT_TRUE(shortcuts.find(QStringLiteral("insightA")));
    EXPECT_EQ(shortcuts.find(QStringLiteral("insightA"))->iconText, QStringLiteral("A screen again"));
    EXPECT_EQ(shortcuts.find(QStringLiteral("insightA"))->allowEdit, QStringLiteral("T"));

    const auto favourites = shell::ModuleListBuilder(*session_).fill(QStringLiteral("Favourites"));
    // The size is asserted because the next lines index the list.
    ASSERT_EQ(favourites.size(), 2u);
    EXPECT_EQ(favourites[0].key, QStringLiteral("ICLoc"));
    EXPECT_EQ(favourites[1].icon, QStringLiteral("MSN"));
    const auto mine = shell::ModuleListBuilder(*session_).fill(QStringLiteral("Insight"));
    // Both saves used the key insightA, so the list has one entry, with the later caption.
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].caption, QStringLiteral("A screen again"));
}

TEST_P(FavouritesTest, DatabaseIdOfTheOpenCompany)
{
    EXPECT_EQ(shell::companyDbId(*session_), 7);
    EXPECT_TRUE(session_->connection()->isOpen());
    // A NULL id and a missing GLSetup row both give 0, so callers cannot tell the two apart.
    run(QStringLiteral("UPDATE GLSetup SET DbID = NULL"));
    EXPECT_EQ(shell::companyDbId(*session_), 0);
    run(QStringLiteral("DELETE FROM GLSetup"));
    EXPECT_EQ(shell::companyDbId(*session_), 0);
}

KESTRIX_BOTH_BACKENDS(FavouritesTest);

}  // namespace

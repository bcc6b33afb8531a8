/*
 * Checks how the program lists its components, compares their versions with those recorded in
 * AppVer, and registers the libraries that hold its screens. The fixture feeds fillList a made-up
 * program and two made-up components, and the tests look at the returned rows, the AppVer records
 * and the text file it writes. Later tests use real libraries, first through a ControlLibraryList
 * of their own and then through the window's menu, which changes the program's own list.
 * Registering loads a library into the test process, so those tests keep to libraries that no
 * other test depends on.
 */
#include "shell/shell_database_test.h"

#include "platform/db/query.h"
#include "shell/transfer/components/component_list.h"
#include "shell/transfer/components/component_window.h"
#include "shell/transfer/components/program_components.h"
#include "core/error.h"
#include "support/widget_driver.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using shell::transfer::VersionNumber;

TEST(VersionNumber, ComparesPartByPart)
{
    // Each part is compared as a number and the first difference decides. As text, 1.10.0 would
    // sort before 1.2.0 and 1.2.10 before 1.2.3.
    const struct {
        const char* older;
        const char* newer;
    } ordered[] = {{"1.10.0", "2.0.0"}, {"1.2.0", "1.10.0"}, {"1.2.3", "1.2.10"}, {"0.0.0", "0.0.1"}};
    for (const auto& pair : ordered) {
        SCOPED_TRACE(pair.older);
        EXPECT_LT(VersionNumber::parse(pair.older), VersionNumber::parse(pair.newer));
    }
    // A part left out of the text counts as 0.
    EXPECT_EQ(VersionNumber::parse("2.0"), (VersionNumber{2, 0, 0}));
    EXPECT_EQ(VersionNumber::parse("3.1.4").text(), "3.1.4");
}

class ComponentListTest : public shell_test::ShellDatabaseTest {
protected:
    shell::transfer::ProgramInfo program() const { return {"kestrix", "Kestrix", {1, 2, 0}, "/opt/kestrix/bin"}; }

    std::vector<shell::transfer::Component> components() const
    {
        return {{"qvglamf", "Chart of accounts", {1, 10, 0}, "/opt/kestrix/lib/libqvglamf.so", "{AAA}"},
                {"qvtax", "Tax classes", {2, 0, 0}, "/opt/kestrix/lib/libqvtax.so", "{BBB}"}};
    }

    // With forList true the program gets a row of its own ahead of the components, making three
    // rows; with false the two components stand alone.
    shell::transfer::ComponentListing list(bool forList)
    {
        return shell::transfer::fillList(&connection(), program(), components(), infoPath(), forList,
                                         shell::transfer::ControlLibraryList({"libqvglamf.so", "libqvtax.so"}));
    }

    // The temporary folder starts out empty, so the data subfolder does not exist until the
    // listing code makes it.
    QString infoPath() const { return QDir(folder_.path()).filePath("data/TypeLibInfo.txt"); }

    QVariant recorded(const char* name)
    {
        // Packs a version into one number for comparing: 1.10.0 gives 10000 + 1000 + 0 = 11000.
        // This is unambiguous while Minor and Revision stay below 100. A name with no row gives an
        // invalid QVariant, which a test below relies on.
        return value("SELECT Major * 10000 + Minor * 100 + Revision FROM AppVer WHERE LibName = ?", {name});
    }

    // Each test gets a fresh fixture object and so a folder of its own, removed with it, and no
    // list file carries over to the next test.
    QTemporaryDir folder_;
};

TEST_P(ComponentListTest, FirstSightAddsTheRowsAtTheirVersionsAndAllAreCurrent)
{
    EXPECT_EQ(shell::transfer::checkVersion(connection(), "qvtax", {2, 0, 0}), (VersionNumber{}));
    // The first call found no row, answered 0.0.0 and added one. This call finds that row under
    // another letter case and answers with its version.
    EXPECT_EQ(shell::transfer::checkVersion(connection(), "QVTAX", {2, 0, 0}), (VersionNumber{2, 0, 0}));
    const auto listing = list(true);
    EXPECT_TRUE(listing.errors.isEmpty()) << listing.errors.join(' ').toStdString();
    EXPECT_TRUE(listing.updatesInstalled);
    ASSERT_EQ(listing.rows.size(), 3u);
    // A new program version shows "False" once, while its row is raised.
    EXPECT_EQ(listing.rows[0].status, "False");
    EXPECT_EQ(listing.rows[0].identifier, "EXE");
    EXPECT_EQ(listing.rows[1].status, "True");
    // Neither library is there.
    EXPECT_EQ(listing.rows[1].registered, "No");
    EXPECT_EQ(list(true).rows[0].status, "True");
    EXPECT_EQ(recorded("qvglamf").toInt(), 11000);
}

TEST_P(ComponentListTest, AnOlderCopyThanOneListedElsewhereIsNotCurrentAndTheRowStays)
{
    // Another workstation listed 2.0 of qvglamf: 1.10 is older, not newer.
    run("INSERT INTO AppVer (LibName, Major, Minor, Revision) VALUES ('qvglamf', 2, 0, 0)");
    // The copy is 1.10.0 and the record 2.0.0, so the row reads "False" and the record stays at
    // 20000, as a lower version never overwrites it here. The component qvtax has no record yet,
    // so it is added and counts as current.
    const auto listing = list(false);
    EXPECT_FALSE(listing.updatesInstalled);
    ASSERT_EQ(listing.rows.size(), 2u);
    EXPECT_EQ(listing.rows[0].status, "False");
    EXPECT_EQ(listing.rows[1].status, "True");
    EXPECT_EQ(recorded("qvglamf").toInt(), 20000);
    // Without a window the program's row is neither added nor raised.
    EXPECT_FALSE(recorded("kestrix").isValid());
}

TEST_P(ComponentListTest, TheListFileHoldsTheProgramAndEveryComponent)
{
    list(false);
    QFile file(infoPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the carriage returns are compared too. The program
    // has its line here even though forList was false and the returned rows leave it out.
    EXPECT_EQ(file.readAll(), QByteArray("GUID\tVersion\tRegistered\tStatus\tPath\tDescription\r\n"
                                         "EXE\t1.2.0\tYes\tEXE\t/opt/kestrix/bin\tKestrix\r\n"
                                         "{AAA}\t1.10.0\tNo\t{AAA}\t/opt/kestrix/lib/libqvglamf.so\tChart of accounts\r\n"
                                         "{BBB}\t2.0.0\tNo\t{BBB}\t/opt/kestrix/lib/libqvtax.so\tTax classes\r\n"));
}

TEST_P(ComponentListTest, TheWindowListsTheProgramFirstAndShowsItsMenuToKestrixOnly)
{
    for (const char* user : {"ADMIN", "KESTRIX"}) {
        SCOPED_TRACE(user);
        logIn(QLatin1String(user));
        auto* window = new shell::transfer::ComponentWindow(*session_);
        ASSERT_TRUE(uidriver::showActive(*window));
        auto* listView = uidriver::child<QTreeWidget>(window, "ListView1");
        // The window gathers the program's own components, not the two of the fixture, so the test
        // asks for a minimum and not an exact number.
        ASSERT_GE(listView->topLevelItemCount(), 2);
        EXPECT_EQ(listView->topLevelItem(0)->text(6), "EXE");
        EXPECT_EQ(window->findChild<QMenuBar*>()->isVisible(), QLatin1String(user) == u"KESTRIX");
        EXPECT_TRUE(environment_->prompts().calls().isEmpty());
        window->close();
    }
}

// Registered: the file there and loaded, a control library on the list
// the program loads with its screens registered.
TEST_P(ComponentListTest, RegisteredSaysWhetherTheLibraryIsThereLoadedAndItsScreensRegistered)
{
    const QString folder = shell::transfer::componentFolder();
    // Libraries no other test of the suite loads or expects missing.
    const QString tax = folder + "libqvicincn.so";
    const QString reports = folder + "libqvpsrpts.so";
    shell::transfer::ControlLibraryList libraries({"libqvicincn.so", "libqvpsrpts.so"});
    // Asks about the four paths in a fixed order: tax, reports, the toolkit, a file that does not
    // exist. It captures by reference, so each call sees the list as it is at that moment.
    const auto registered = [&] {
        QStringList states;
        for (const QString& path : {tax, reports, folder + "libwidgets.so", folder + "libqvmissing.so"})
            states << QString(libraries.isRegistered(path) ? "Yes" : "No");
        return states.join(',');
    };
    // The incentive screen's library loads when registered; the linked toolkit is
    // there and loaded; the point-of-sale reports are on the list, not loaded.
    libraries.registerLibrary(tax);
    EXPECT_EQ(registered(), "Yes,No,Yes,No");
    // The list holds a bare file name while the registration gave the full path. The two count as
    // the same library, so no second entry appears, and the removal by path below takes the bare
    // name out.
    EXPECT_EQ(libraries.libraries(), QStringList({"libqvicincn.so", "libqvpsrpts.so"}));

    libraries.unregisterLibrary(tax);
    EXPECT_EQ(libraries.libraries(), QStringList({"libqvpsrpts.so"}));
    // The toolkit still answers "Yes" because it was never on the list: being there and loaded is
    // enough for such a library. For one with screens, unregistering turns the answer to "No".
    EXPECT_EQ(registered(), "No,No,Yes,No");
    libraries.unregisterLibrary(reports);
    EXPECT_TRUE(libraries.libraries().isEmpty()) << "an empty list stays empty";
    libraries.registerLibrary(tax);
    // With no entry left to match, the library is added under the path it was given, so the list
    // now shows the full path instead of the bare name.
    EXPECT_EQ(libraries.libraries(), QStringList({tax}));
    EXPECT_EQ(registered(), "Yes,No,Yes,No");

    // A library of no screens is not put on the list; one that will not
    // load is refused, naming it.
    libraries.registerLibrary(folder + "libwidgets.so");
    EXPECT_EQ(libraries.libraries(), QStringList({tax}));
    EXPECT_THROW(libraries.registerLibrary(folder + "libqvmissing.so"), core::Error);
    EXPECT_EQ(shell::transfer::progIdsOf(tax), QStringList({"QvICINCN.ctlICIncentives"}));
}

// The TypeLib menu is the list's pop-up for every user; its commands act
// on the selected row's library, or on every row.
TEST_P(ComponentListTest, TheTypeLibMenuRegistersAndUnregistersTheLibraries)
{
    logIn("ADMIN");
    auto* window = new shell::transfer::ComponentWindow(*session_);
    ASSERT_TRUE(uidriver::showActive(*window));
    EXPECT_FALSE(window->findChild<QMenuBar*>()->isVisible());
    auto* listView = uidriver::child<QTreeWidget>(window, "ListView1");
    // findChild returns null when there is no such menu, so the pointer is asserted before its
    // actions are read.
    auto* popup = window->findChild<QMenu*>("mnuTypeLib");
    ASSERT_TRUE(popup);
    QStringList captions;
    for (QAction* action : popup->actions())
        captions << action->text();
    EXPECT_EQ(captions, QStringList({"&Register", "UnRegister", "", "Register All", "UnRegister All", "&Help"}));
    // The row is searched for by name at each use, so the test holds no item pointer across a
    // command that may rebuild the list. An absent name gives null.
    const auto rowOf = [&](const QString& name) {
        for (int row = 0; row < listView->topLevelItemCount(); ++row)
            if (listView->topLevelItem(row)->text(0) == name)
                return listView->topLevelItem(row);
        // The cast gives this return the same type as the one in the loop, which a lambda without
        // a declared return type requires.
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    const auto trigger = [&](const char* name) { window->findChild<QAction*>(name)->trigger(); };

    // No row chosen: the trapped message, nothing registered.
    listView->setCurrentItem(nullptr);
    trigger("mnuUnRegister");
    ASSERT_EQ(environment_->prompts().messages().size(), 1);
    EXPECT_EQ(environment_->prompts().messages().back(),
              "Error 0 (No component is selected.) in procedure mnuUnRegister_Click of Form frmTypeLib");

    // The incentive screen's library: no other test loads it or expects it missing.
    ASSERT_TRUE(rowOf("qvicincn"));
    const QString path = rowOf("qvicincn")->text(4);
    listView->setCurrentItem(rowOf("qvicincn"));
    trigger("mnuUnRegister");
    EXPECT_FALSE(shell::transfer::programControlLibraries().contains(path));
    EXPECT_EQ(rowOf("qvicincn")->text(3), "No");
    // The row is selected again before the next command, since the menu acts on the current row
    // and the previous command may have replaced it.
    listView->setCurrentItem(rowOf("qvicincn"));
    trigger("mnuRegister");
    EXPECT_TRUE(shell::transfer::programControlLibraries().contains(path));
    EXPECT_EQ(rowOf("qvicincn")->text(3), "Yes");

    trigger("mnuUnRegisterAll");
    EXPECT_TRUE(shell::transfer::programControlLibraries().libraries().isEmpty());
    EXPECT_EQ(rowOf("qvicincn")->text(3), "No");
    // The count is still the one message from the attempt with no row selected, so none of the
    // later commands raised another.
    EXPECT_EQ(environment_->prompts().messages().size(), 1) << environment_->prompts().messages().join('\n').toStdString();
    window->close();
}

// A TEST_P body runs only for a suite that has been instantiated. Nothing else here does that for
// ComponentListTest, so its tests depend on this line.
KESTRIX_BOTH_BACKENDS(ComponentListTest);

}  // namespace

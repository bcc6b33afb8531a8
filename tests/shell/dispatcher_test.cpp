/*
 * Opens screens by their menu keys and examines the windows and controls that result.
 * RecordingControl is registered under the names of the real controls and keeps whatever the
 * dispatcher sets on it, so no real screen is needed. A call to openModule goes through the key,
 * the rights of the logged-in user and the choice between a new and an already open window, and
 * then hands the control its values. The tests follow that path through open(), lastControl() and
 * the recorded prompts.
 */
#include "dispatching_shell_test.h"
#include "recording_control.h"

#include "platform/db/query.h"
#include "shell/dispatcher.h"
#include "shell/sited_window.h"
#include "shell/window_placement.h"
#include "support/builders/inventory_options.h"
#include "widgets/host_window.h"
#include "widgets/window_list.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

using platform::MessageAnswer;
using shell_test::RecordingControl;

namespace {

// Logs in as ADMIN, for whom the tests open screens without granting anything. Tests about rights
// log in as CLERK afterwards.
class DispatcherTest : public shell_test::DispatchingShellTest {
protected:
    void SetUp() override
    {
        DispatchingShellTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The names have to be registered before the first openModule, since a screen whose
        // control cannot be found ends in a message instead of a window. Tests that need further
        // controls register them on their own.
        RecordingControl::registerAs({
            "QVICLOC.CTLICLOC", "QvICREC.ctlICREC", "QVREQ.CTLREQ", "QVICASMB.CTLBOM", "QVICACC.CTLICTRTYPE",
            "QvNSOGP.ctlNSOGP", "QVICSETUP.CTLOPTCOLS", "QvPO.ctlPO", "QvPSADJ.ctlPSAdj", "QvGLTRNS.ctlGLJV",
            "QvGLTRNS.ctlGLDfBk", "QvGLAMF.ctlGLSeg1", "QvCONS.ctlCons", "QvPYREC.ctlPYRec", "QvIcSetup.ctlIcitem",
        });
        logIn(QStringLiteral("ADMIN"));
    }

    // A control sits in one of two kinds of window, and both are tried. The result is null for
    // other windows and also when the control inside is not a RecordingControl, so callers check
    // it before use where that could happen.
    RecordingControl* controlOf(QWidget* window) const
    {
        if (auto* host = qobject_cast<widgets::HostWindow*>(window))
            return qobject_cast<RecordingControl*>(host->control());
        if (auto* sited = qobject_cast<shell::SitedWindow*>(window))
            return qobject_cast<RecordingControl*>(sited->control());
        return nullptr;
    }

    // The empty check is needed because last() must not be called on an empty list.
    RecordingControl* lastControl() const { return open().isEmpty() ? nullptr : controlOf(open().last()); }
};

TEST_P(DispatcherTest, KeysOpenTheirScreensInAnyCase)
{
    const struct {
        const char* key;
        const char* caption;
        int documentType;
        bool allowEdit;
    } cases[] = {
        {"ICLoc", "INVENTORY LOCATIONS", -1, false},
        {"icloc", "INVENTORY LOCATIONS", -1, false},
        {"REQE", "REQUISITIONS EDITING", -1, true},
        {"NOGP", "Outward Gate Pass", 1, false},
        {"ICRec", "ActiveX Class Library Loading...", 0, false},
        {"icrete", "ActiveX Class Library Loading...", 1, true},
        {"IC02", "ActiveX Class Library Loading...", 9, true},
        {"PSAdjE", "POS Adjustments Editing", -1, true},
        {"ICOpt5", "OPTION FIELD 5", -1, false},
    };
    for (const auto& c : cases) {
        // Deleting removes the windows at once, so the count of 1 below belongs to this key and
        // not to an earlier case.
        qDeleteAll(open());
        dispatcher_->openModule(QLatin1String(c.key));
        ASSERT_EQ(open().size(), 1) << c.key;
        EXPECT_EQ(open().first()->windowTitle(), QLatin1String(c.caption)) << c.key;
        RecordingControl* control = lastControl();
        ASSERT_NE(control, nullptr) << c.key;
        EXPECT_EQ(control->documentType, c.documentType) << c.key;
        EXPECT_EQ(control->allowEdit, c.allowEdit) << c.key;
        EXPECT_EQ(control->auditUser(), QStringLiteral("ADMIN")) << c.key;
        EXPECT_EQ(control->connection(), session_->connection()) << c.key;
    }
    // The loop leaves the window of its last case open, so this is the control of ICOpt5. The
    // number in the key returns in both the caption and the table name, while the key field is
    // OPTID.
    EXPECT_EQ(lastControl()->tableName, QStringLiteral("ICOPT5"));
    EXPECT_EQ(lastControl()->keyName, QStringLiteral("OPTID"));
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());
}

// Screens that are shared are found by caption, not by key: PSTrTyp brings up the window that
// ICTrTyp opened. Documents such as ICRec or PO get a second window, even for the same key.
TEST_P(DispatcherTest, CaptionFindsTheOpenWindowButDocumentsOpenAnewEachTime)
{
    const struct {
        const char* first;
        const char* second;
        int windows;
    } cases[] = {
        {"ICLoc", "ICLoc", 1}, {"ICBOM", "ICBOME", 1}, {"ICTrTyp", "PSTrTyp", 1}, {"NIGP", "nigp", 1},
        {"ICRec", "ICRec", 2}, {"PO", "POE", 2},       {"PSAdj", "PSAdj", 2},    {"PSPYRec", "PSPYRecE", 2},
        {"GLSeg1", "GLSeg1", 1}, {"ICCons", "ICConsE", 1},
    };
    for (const auto& c : cases) {
        qDeleteAll(open());
        dispatcher_->openModule(QLatin1String(c.first));
        dispatcher_->openModule(QLatin1String(c.second));
        EXPECT_EQ(open().size(), c.windows) << c.first << " then " << c.second;
    }
    // The shared consumption window changed its mode.
    EXPECT_TRUE(lastControl()->allowEdit);
}

TEST_P(DispatcherTest, UnknownKeysAndRefusedRightsDoNothingSilently)
{
    dispatcher_->openModule(QStringLiteral("NOSUCHKEY"));
    // Plain keys are matched in any case, but the prefix of a book key is not: in small letters it
    // counts as an unknown key, although ADMIN may open everything tried here.
    dispatcher_->openModule(QStringLiteral("glbook-JV"));
    logIn(QStringLiteral("CLERK"));
    dispatcher_->openModule(QStringLiteral("ICLoc"));
    EXPECT_TRUE(open().isEmpty());
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());

    // The grant takes effect without a new login, so the right is looked up when the key is used.
    grant(QStringLiteral("CLERK"), QStringLiteral("ICLoc"));
    dispatcher_->openModule(QStringLiteral("ICLoc"));
    EXPECT_EQ(open().size(), 1);
}

// Such a key has a known name but no screen behind it. It gives one message naming the screen and
// opens no window, unlike an unknown key, which is silent.
TEST_P(DispatcherTest, ScreensNotBuiltYetAreNamedOnce)
{
    const struct {
        const char* key;
        const char* screen;
    } cases[] = {{"PSSaleInv", "Sales Invoice"}, {"GLOptions", "Options"}};
    for (const auto& c : cases) {
        environment_->prompts().answer(MessageAnswer::Ok);
        dispatcher_->openModule(QLatin1String(c.key));
        EXPECT_EQ(environment_->prompts().messages().last(),
                  shell::Dispatcher::notBuiltMessage(QLatin1String(c.screen)))
            << c.key;
    }
    EXPECT_EQ(environment_->prompts().messages().size(), int(std::size(cases)));
    EXPECT_TRUE(open().isEmpty());
}

// The gate pass approvals are a library outside the suite: not installed,
// its key fails as any ProgID that is not registered does.
TEST_P(DispatcherTest, TheApprovalsOutsideTheSuiteFailAsAMissingLibrary)
{
    environment_->prompts().answer(MessageAnswer::Ok);
    dispatcher_->openModule(QStringLiteral("OGP99"));
    ASSERT_EQ(environment_->prompts().calls().size(), 1);
    // The message gives the name of the control, as there is no screen name to offer for a library
    // that is not registered.
    EXPECT_EQ(environment_->prompts().messages().last(), "The screen QVAPRV.CTLAPPROVAL is not available.");
    EXPECT_EQ(environment_->prompts().calls().last().title, "Error");
    EXPECT_EQ(environment_->prompts().calls().last().icon, platform::MessageIcon::Critical);
    EXPECT_TRUE(open().isEmpty());
}

TEST_P(DispatcherTest, ScreensOpenOwnedOverTheListAreaCascading)
{
    QWidget owner;
    owner.setGeometry(100, 100, 800, 600);
    // Owned by the owner window, which deletes it when the test ends.
    auto* area = new QWidget(&owner);
    area->setGeometry(200, 50, 500, 400);
    owner.show();
    dispatcher_->setPlacement(shell::WindowPlacement(owner, *area));
    dispatcher_->openModule(QStringLiteral("ICLoc"));
    dispatcher_->openModule(QStringLiteral("REQ"));
    ASSERT_EQ(open().size(), 2);
    for (QWidget* window : open()) {
        // A screen has the owner as its parent and is still a window of its own; with the parent
        // alone it would be drawn inside the owner.
        EXPECT_EQ(window->parentWidget(), &owner);
        EXPECT_TRUE(window->isWindow());
    }
    // The first screen starts at the top left corner of the list area in screen coordinates,
    // nominally 100 + 200 = 300 across and 100 + 50 = 150 down.
    EXPECT_EQ(open()[0]->pos(), area->mapToGlobal(QPoint(0, 0)));
    // Just the direction of the cascade is fixed: right and down by the same amount, whatever that
    // amount is.
    const QPoint step = open()[1]->pos() - open()[0]->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.x(), step.y());
    // The screens are children of owner and would go with it at the end of the scope. They are
    // deleted here while owner and area still exist.
    qDeleteAll(open());
}

// Entering a book opens a new window each time, so CP twice gives two, while XX names no book and
// adds none. Editing uses another key prefix and sets isEdit.
TEST_P(DispatcherTest, BookKeysOpenTheirBook)
{
    dispatcher_->openModule(QStringLiteral("GLBOOK-CP"));
    dispatcher_->openModule(QStringLiteral("GLBOOK-CP"));
    dispatcher_->openModule(QStringLiteral("GLBOOK-XX"));
    ASSERT_EQ(open().size(), 2);
    EXPECT_EQ(open().last()->windowTitle(), QStringLiteral("Cash Payments"));
    EXPECT_EQ(lastControl()->bookId, QStringLiteral("CP"));

    qDeleteAll(open());
    dispatcher_->openModule(QStringLiteral("GLBOKE-CP"));
    ASSERT_EQ(open().size(), 1);
    EXPECT_EQ(open().first()->windowTitle(), QStringLiteral("Cash Payments Editing"));
    EXPECT_TRUE(lastControl()->isEdit);
    EXPECT_EQ(lastControl()->configId, 0);

    // Without its row in GLBooks the journal still opens, under a fixed caption and with the book
    // id JV.
    run(QStringLiteral("DELETE FROM GLBooks WHERE BookID = 'JV'"));
    dispatcher_->openModule(QStringLiteral("FB01"));
    // Read through first(): the window that was editing cash payments is now the one showing the
    // journal, with editing switched off.
    EXPECT_EQ(open().first()->windowTitle(), QStringLiteral("Journal Entry "));
    EXPECT_FALSE(lastControl()->isEdit);
    EXPECT_EQ(lastControl()->bookId, QStringLiteral("JV"));
}

// Entry and editing share one voucher window. Switching the mode would drop unsaved lines, so the
// user is asked: No keeps the caption and the mode, Yes changes both in the same window.
TEST_P(DispatcherTest, SharedVoucherWindowAsksBeforeLeavingAnUnsavedVoucher)
{
    dispatcher_->openModule(QStringLiteral("GLTrans"));
    // Makes the control claim unsaved lines, which is what brings up the question below.
    lastControl()->holdsUnsavedLines = true;
    environment_->prompts().answer(MessageAnswer::No);
    dispatcher_->openModule(QStringLiteral("GLTransE"));
    ASSERT_EQ(open().size(), 1);
    EXPECT_EQ(open().first()->windowTitle(), QStringLiteral("Journal Voucher "));
    EXPECT_FALSE(lastControl()->isEdit);

    environment_->prompts().answer(MessageAnswer::Yes);
    dispatcher_->openModule(QStringLiteral("GLTransE"));
    EXPECT_EQ(open().first()->windowTitle(), QStringLiteral("Journal Voucher Editing"));
    EXPECT_TRUE(lastControl()->isEdit);
    // One question for the refused switch and one for the accepted one.
    ASSERT_EQ(environment_->prompts().calls().size(), 2);
    EXPECT_EQ(environment_->prompts().calls()[0].buttons, platform::MessageButtons::YesNo);

    // The same book and mode again asks nothing.
    dispatcher_->openModule(QStringLiteral("GLTransE"));
    EXPECT_EQ(environment_->prompts().calls().size(), 2);
}

TEST_P(DispatcherTest, HostWindowsHandTheirControlTheCompanysValues)
{
    dispatcher_->openModule(QStringLiteral("GLSeg1"));
    ASSERT_EQ(open().size(), 1);
    // The caption is made from the company's own name for its first segment, Region, followed by
    // Detail. The control gets that name as well, but no audit user, unlike the screens opened by
    // the keys tested above.
    EXPECT_EQ(open().first()->windowTitle(), QStringLiteral("Region Detail"));
    EXPECT_EQ(lastControl()->segment, QStringLiteral("Region"));
    EXPECT_EQ(lastControl()->connection(), session_->connection());
    EXPECT_TRUE(lastControl()->auditUser().isEmpty());

    dispatcher_->openModule(QStringLiteral("MM01"));
    // Two calls are expected, segval before optval. Their arguments are empty, with three values
    // in the first and two in the second.
    EXPECT_EQ(lastControl()->calls, QStringList{QStringLiteral("segval(,,)")} << QStringLiteral("optval(,)"));

    // The two keys differ by one digit but not in the window's right to edit alone: with the 1 it
    // is plain editing, without it the control may change just the status.
    dispatcher_->openModule(QStringLiteral("PSPYRecE1"));
    EXPECT_EQ(open().last()->windowTitle(), QStringLiteral("Payment Receipt Editing"));
    EXPECT_TRUE(lastControl()->allowEdit);
    EXPECT_FALSE(lastControl()->onlyStatusUpdate);
    dispatcher_->openModule(QStringLiteral("PSPYRecE"));
    EXPECT_EQ(open().last()->windowTitle(), QStringLiteral("Final Payment Receipt"));
    EXPECT_TRUE(lastControl()->onlyStatusUpdate);
}

// Entry and editing of sales do not share a window, so each control keeps its own mode, and the
// exit entry of one must leave the other open.
TEST_P(DispatcherTest, SaleWindowsAreEachTheirOwnAndExitClosesOne)
{
    RecordingControl::registerAs({"QvPSENT.ctlPSENTRY"});
    dispatcher_->openModule(QStringLiteral("PSSales"));
    dispatcher_->openModule(QStringLiteral("PSSalesE"));
    ASSERT_EQ(open().size(), 2);
    EXPECT_EQ(open().first()->windowTitle(), QStringLiteral("Point of Sale Entry"));
    EXPECT_EQ(open().last()->windowTitle(), QStringLiteral("Sales Entry Editing"));
    EXPECT_FALSE(controlOf(open().first())->allowEdit);
    EXPECT_TRUE(controlOf(open().last())->allowEdit);
    EXPECT_TRUE(controlOf(open().last())->salesTaxInvoice);
    EXPECT_EQ(controlOf(open().last())->size(), QSize(200, 100));
    open().first()->findChild<QAction*>(QStringLiteral("mnuExit"))->trigger();
    // Lets work posted by the exit run before the windows are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(open().size(), 1);
    EXPECT_EQ(open().first()->windowTitle(), QStringLiteral("Sales Entry Editing"));
}

TEST_P(DispatcherTest, ClosingAnOptionsWindowReloadsItsSettings)
{
    RecordingControl::registerAs({"QvIcSetup.ctlIcSetup"});
    dispatcher_->openModule(QStringLiteral("ICSetup"));
    ASSERT_EQ(open().size(), 1);
    EXPECT_EQ(lastControl()->companyId, QStringLiteral("C1"));
    // Written while the options window is open. The session still shows its old, empty names on
    // the next line, which proves that the change arrives with the closing and not earlier.
    testsupport::InventoryOptions::blank("C1").segmentNames("Group", "Kind", "Size").insert(connection());
    EXPECT_TRUE(session_->inventory().segment1().isEmpty());
    // The new names are expected as soon as close() returns, so the reload is part of closing.
    open().first()->close();
    EXPECT_EQ(session_->inventory().segment1(), QStringLiteral("Group"));
    EXPECT_EQ(session_->inventory().segment3(), QStringLiteral("Size"));
}

// The flag is compared exactly: T allows editing, while t, F and an empty flag do not. The control
// name is given in small letters although it was registered in capitals, so that lookup ignores
// case.
TEST_P(DispatcherTest, LoadControlSetsEditingOnlyForCapitalT)
{
    for (const char* flag : {"T", "t", "F", ""}) {
        qDeleteAll(open());
        dispatcher_->loadControl(QStringLiteral("qvicloc.ctlicloc"), QStringLiteral("Mine"), QLatin1String(flag));
        ASSERT_EQ(open().size(), 1);
        EXPECT_EQ(lastControl()->allowEdit, QLatin1String(flag) == QLatin1String("T")) << flag;
    }
}

KESTRIX_BOTH_BACKENDS(DispatcherTest);

// Takes over the set-up and helpers of DispatcherTest. The tests of the base stay with their own
// suite and are not run again under this one.
class ShortcutDispatchTest : public DispatcherTest {
protected:
    // The caption is stored twice, as the text of the icon and as the title of the window. The
    // values follow the order of the columns, which differs from the order of the parameters.
    void addShortcut(const char* key, const char* progId, const char* caption, const char* allowEdit)
    {
        run(QStringLiteral("INSERT INTO insight (IconKey, IconText, IconImage, ControlName, ControlText, AllowEdit) "
                           "VALUES (?, ?, 'MSN', ?, ?, ?)"),
            {key, caption, progId, caption, allowEdit});
    }
};

// A shortcut needs two rights, one for its own key and one for the screen behind it. A shortcut
// that allows editing needs the screen's editing right: REQ is not enough for INSIGHTREQ, REQE is.
// With a right missing nothing opens and no message appears.
TEST_P(ShortcutDispatchTest, ShortcutsOpenOnlyRegisteredScreensTheUserMayOpen)
{
    addShortcut("insightLoc", "QVICLOC.CTLICLOC", "My Locations", "F");
    addShortcut("INSIGHTREQ", "QVREQ.CTLREQ", "My Requisitions", "T");
    // Names a control that belongs to no screen, unlike the next one, whose screen is known but
    // not built.
    addShortcut("insightBad", "QVNOPE.CTLNOTHING", "Nowhere", "F");
    addShortcut("insightStock", "qvicrpts.ctlstksheet", "My Stock Sheet", "F");
    logIn(QStringLiteral("CLERK"));
    for (const char* key : {"insightLoc", "INSIGHTREQ"})
        grant(QStringLiteral("CLERK"), QLatin1String(key));

    dispatcher_->openModule(QStringLiteral("insightLoc"));
    EXPECT_TRUE(open().isEmpty()) << "no right of the locations screen";
    grant(QStringLiteral("CLERK"), QStringLiteral("ICLoc"));
    dispatcher_->openModule(QStringLiteral("insightLoc"));
    ASSERT_EQ(open().size(), 1);
    EXPECT_EQ(open().first()->windowTitle(), QStringLiteral("My Locations"));

    grant(QStringLiteral("CLERK"), QStringLiteral("REQ"));
    dispatcher_->openModule(QStringLiteral("INSIGHTREQ"));
    EXPECT_EQ(open().size(), 1) << "editing needs the editing right";
    grant(QStringLiteral("CLERK"), QStringLiteral("REQE"));
    dispatcher_->openModule(QStringLiteral("INSIGHTREQ"));
    ASSERT_EQ(open().size(), 2);
    EXPECT_TRUE(lastControl()->allowEdit);
    EXPECT_TRUE(environment_->prompts().calls().isEmpty());

    // Neither of the two remaining shortcuts was granted to CLERK, so ADMIN opens them and gets as
    // far as the messages.
    logIn(QStringLiteral("ADMIN"));
    environment_->prompts().answer(MessageAnswer::Ok);
    dispatcher_->openModule(QStringLiteral("insightBad"));
    EXPECT_EQ(open().size(), 2);
    EXPECT_EQ(environment_->prompts().messages(),
              QStringList{QStringLiteral("The shortcut \"Nowhere\" names QVNOPE.CTLNOTHING, which is no screen of "
                                         "the suite.")});

    // A screen of the suite whose library is not built yet.
    dispatcher_->openModule(QStringLiteral("insightStock"));
    EXPECT_EQ(open().size(), 2);
    // value(1) gives an empty text if there is no second message, so the check fails instead of
    // reading past the end. The message uses the shortcut's own caption.
    EXPECT_EQ(environment_->prompts().messages().value(1),
              shell::Dispatcher::notBuiltMessage(QStringLiteral("My Stock Sheet")));
}

KESTRIX_BOTH_BACKENDS(ShortcutDispatchTest);

}  // namespace

/*
 * Checks the life of a module control inside its host window, with SampleControl as the usual
 * subject. A control is created by ProgID through the registry, given its properties and
 * connection by name, sized by the host, set up when the host is shown, and closed through its own
 * button. Messages are caught by scripted prompts, so no box waits for a user. Small subclasses
 * supply a design size, a failing set-up and access to the second connection.
 */
#include "sample_control.h"
#include "qt_print.h"
#include "support/widget_driver.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "widgets/control_registry.h"
#include "widgets/host_window.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using sample::SampleControl;

// Pairs a property name and value with a check on the control, since some properties are read
// through a getter and others through Qt's property system.
struct PropertyCase {
    const char* name;
    QVariant value;
    std::function<bool(const SampleControl&)> holds;
};

TEST(ModuleControlProperties, HostSetsEachDeclaredPropertyByName)
{
    const PropertyCase cases[] = {
        {"User", QStringLiteral("ADMIN"), [](const SampleControl& c) { return c.auditUser() == "ADMIN"; }},
        {"AllowEdit", true, [](const SampleControl& c) { return c.property("AllowEdit").toBool(); }},
        {"BookID", QStringLiteral("JV"), [](const SampleControl& c) { return c.bookId() == "JV"; }},
        {"TaxRate", QVariant::fromValue(core::Decimal::fromUnits(175000)),
         [](const SampleControl& c) { return c.taxRate() == core::Decimal::fromUnits(175000); }},
        // Hosts written for a case-blind original spell some names differently.
        {"allowedit", true, [](const SampleControl& c) { return c.property("AllowEdit").toBool(); }},
        {"bookid", QStringLiteral("GL"), [](const SampleControl& c) { return c.bookId() == "GL"; }},
    };
    for (const PropertyCase& property : cases) {
        // A fresh control for each case, so a value set under one spelling cannot make the next
        // spelling pass.
        SampleControl control;
        EXPECT_TRUE(control.setHostProperty(QLatin1String(property.name), property.value)) << property.name;
        EXPECT_TRUE(property.holds(control)) << property.name;
    }
}

TEST(ModuleControlProperties, UnknownPropertyIsRefusedAndLeavesNoTrace)
{
    SampleControl control;
    EXPECT_FALSE(control.setHostProperty(QStringLiteral("SalesTaxInvoice"), true));
    // Qt's own setProperty would add an undeclared name as a dynamic property. The host's call has
    // to refuse it without doing that.
    EXPECT_TRUE(control.dynamicPropertyNames().isEmpty());
    EXPECT_FALSE(control.property("SalesTaxInvoice").isValid());
}

TEST(ModuleControlProperties, ConnectionIsHandedOverAsAPointer)
{
    // Declared before the connection, so the folder is removed only after the connection to the
    // database in it is gone.
    QTemporaryDir folder;
    db::Connection company(db::ConnectionString::sqlite(folder.filePath(QStringLiteral("company.db"))));
    // The same pointer goes in by both routes, Qt's setProperty and the host's call, and must
    // arrive unchanged.
    SampleControl byQt;
    EXPECT_TRUE(byQt.setProperty("Connection", QVariant::fromValue(&company)));
    EXPECT_EQ(byQt.connection(), &company);
    SampleControl byHost;
    EXPECT_TRUE(byHost.setHostProperty(QStringLiteral("Connection"), QVariant::fromValue(&company)));
    EXPECT_EQ(byHost.connection(), &company);
}

// The second connection is what a document saves on: separate from the
// host's, from the same string, made once.
class SecondConnectionProbe : public SampleControl {
public:
    // Makes the inherited call available to the test.
    db::Connection& second() { return secondConnection(); }
};

TEST(ModuleControl, SecondConnectionIsOpenedOnceFromTheSameString)
{
    QTemporaryDir folder;
    db::Connection company(db::ConnectionString::sqlite(folder.filePath(QStringLiteral("company.db"))));
    SecondConnectionProbe control;
    // Before the host hands over its connection there is no string to open a second one from, so
    // the call throws.
    EXPECT_THROW(control.second(), core::Error);
    control.setConnection(&company);
    db::Connection& second = control.second();
    EXPECT_NE(&second, &company);
    EXPECT_EQ(second.connectionString(), company.connectionString());
    // Comparing addresses shows that a repeated call returns the first object and does not open
    // another.
    EXPECT_EQ(&control.second(), &second);
}

TEST(ControlRegistry, CreatesARegisteredControlByProgIdInAnyCase)
{
    for (const char* progId : {"QvSample.ctlSample", "QVSAMPLE.CTLSAMPLE", "qvsample.ctlsample"}) {
        // The created control has no parent here, so the test owns it and deletes it at the end of
        // each round.
        std::unique_ptr<widgets::ModuleControl> control(
            widgets::ControlRegistry::instance().create(QLatin1String(progId)));
        EXPECT_NE(qobject_cast<SampleControl*>(control.get()), nullptr) << progId;
    }
    EXPECT_TRUE(widgets::ControlRegistry::instance().progIds().contains(QStringLiteral("QvSample.ctlSample")));
    EXPECT_TRUE(widgets::ControlRegistry::instance().contains(QStringLiteral("QVSAMPLE.ctlsample")));
    // A known library part with another control name must not match: the whole ProgID counts.
    EXPECT_FALSE(widgets::ControlRegistry::instance().contains(QStringLiteral("QvSample.ctlOther")));
}

TEST(ControlRegistry, UnknownProgIdGivesAMessageTheDispatcherCanShow)
{
    try {
        widgets::ControlRegistry::instance().create(QStringLiteral("QvXYZ.ctlABC"));
        FAIL() << "no error for an unknown ProgID";
    } catch (const core::Error& error) {
        // The ProgID appears in capitals in the message, however the caller spelled it.
        EXPECT_EQ(error.description(), QStringLiteral("The screen QVXYZ.CTLABC is not available."));
    }
}

TEST(HostWindow, SitesTheControlAsXObjAtItsDesignSizeInTheDrawnFont)
{
    widgets::HostWindow host;
    EXPECT_EQ(host.objectName(), QStringLiteral("frmOCX"));
    EXPECT_EQ(host.windowTitle(), QStringLiteral("ActiveX Class Library Loading..."));
    widgets::ModuleControl* control = host.addControl(QStringLiteral("QvSample.ctlSample"));
    EXPECT_EQ(control->objectName(), QStringLiteral("xObj"));
    EXPECT_EQ(control->parentWidget(), &host);
    const QSize design = widgets::DesignUnits(control).size(9000, 6000);
    // The host already has the design size before it is shown; the control's own geometry is
    // checked only once it is on screen.
    EXPECT_EQ(host.size(), design);
    ASSERT_TRUE(uidriver::showActive(host));
    EXPECT_EQ(control->geometry(), QRect(QPoint(0, 0), design));
}

TEST(HostWindow, NeverSmallerThanItsControlAndAsLargeAsTheUserMakesIt)
{
    // A design too small for its caption: the caption's need wins.
    auto* control = new widgets::ModuleControl;
    auto* layout = new QVBoxLayout(control);
    auto* caption = new QLabel(QStringLiteral("A caption longer than the design leaves room for"));
    layout->addWidget(caption);
    widgets::HostWindow host;
    host.setControl(control);
    ASSERT_TRUE(uidriver::showActive(host));
    const QSize need = control->minimumSizeHint();
    EXPECT_GE(need.width(), caption->sizeHint().width());
    EXPECT_EQ(host.minimumSize(), need);
    EXPECT_GE(host.maximumWidth(), 10000);
    // Asking for 40 pixels less each way has no effect, because the window's minimum size holds.
    host.resize(need - QSize(40, 40));
    EXPECT_EQ(host.size(), need);
    host.resize(need + QSize(120, 60));
    // The control follows its host through the event loop, so the test waits for the new size
    // instead of reading it at once.
    ASSERT_TRUE(uidriver::waitUntil([&] { return control->size() == need + QSize(120, 60); }, "the grown control"));
    EXPECT_GE(caption->width(), caption->sizeHint().width());
}

// Sets a design size well above what its single line edit needs, so the design decides the
// minimum.
class DesignedControl : public widgets::ModuleControl {
public:
    DesignedControl() { setDesignSize(6000, 3000); }
};

TEST(HostWindow, KeepsTheDesignSizeAsItsLeast)
{
    auto* control = new DesignedControl;
    auto* layout = new QVBoxLayout(control);
    layout->addWidget(new QLineEdit);
    widgets::HostWindow host;
    host.setControl(control);
    ASSERT_TRUE(uidriver::showActive(host));
    const QSize design = widgets::DesignUnits(control).size(6000, 3000);
    EXPECT_EQ(host.size(), design);
    // One direction grows and the other shrinks: the extra 40 pixels of width are kept, while the
    // height stops at the design.
    host.resize(design.width() + 40, design.height() - 40);
    EXPECT_EQ(host.size(), QSize(design.width() + 40, design.height()));
}

// No design size is set here, so the host takes the size from the layout, which the box's minimum
// width pushes to at least 400 pixels.
TEST(HostWindow, ControlWithALayoutOfItsOwnGivesItsSizeHint)
{
    auto* control = new widgets::ModuleControl;
    auto* layout = new QVBoxLayout(control);
    auto* box = new QLineEdit;
    box->setMinimumWidth(400);
    layout->addWidget(box);
    widgets::HostWindow host;
    host.setControl(control);
    EXPECT_EQ(host.size(), control->sizeHint());
    EXPECT_GE(host.width(), 400);
}

TEST(HostWindow, UnknownProgIdLeavesTheHostEmpty)
{
    widgets::HostWindow host;
    EXPECT_THROW(host.addControl(QStringLiteral("QvXYZ.ctlABC")), core::Error);
    // A failed creation must not leave a half-made control behind in the host.
    EXPECT_EQ(host.control(), nullptr);
}

TEST(ModuleControlSetUp, RunsOnceAfterTheHostSetItsPropertiesWhateverTheFocusDoesLater)
{
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
    auto* host = new widgets::HostWindow;
    // Becomes null if the window is deleted on the way, so the delete at the end is harmless in
    // either case.
    QPointer<widgets::HostWindow> guard(host);
    auto* control = static_cast<SampleControl*>(host->addControl(QStringLiteral("QvSample.ctlSample")));
    control->setHostProperty(QStringLiteral("AllowEdit"), true);
    control->setHostProperty(QStringLiteral("User"), QStringLiteral("ADMIN"));
    // Setting properties must not start the set-up; it waits for the window to be shown, when all
    // of them are in place.
    EXPECT_EQ(control->setUpCount(), 0);

    ASSERT_TRUE(uidriver::showActive(*host));
    EXPECT_EQ(control->setUpCount(), 1);
    EXPECT_EQ(control->userAtSetUp(), QStringLiteral("ADMIN"));
    EXPECT_TRUE(control->allowEditAtSetUp());

    // Moves the focus away and back, since entering the control again must not run the set-up a
    // second time.
    control->txtNarration->setFocus();
    uidriver::press(Qt::Key_Tab);
    control->txtNarration->setFocus();
    EXPECT_EQ(control->setUpCount(), 1);
    delete guard;
}

// Q_OBJECT gives this class a meta-object with its own name, and FailingControl is the name
// expected in the error message.
class FailingControl : public widgets::ModuleControl {
    Q_OBJECT

protected:
    void setUp() override { throw core::Error(QStringLiteral("No rights"), 5); }
};

TEST(ModuleControlSetUp, AFailingSetUpIsReportedInTheSuitesErrorForm)
{
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
    widgets::HostWindow host;
    host.setWindowTitle(QStringLiteral("Receipts Entry"));
    host.setControl(new FailingControl);
    // The error thrown in setUp must not escape from here; it has to end as a single message. Its
    // text joins the error number 5, the description, the procedure and the class, under the
    // host's caption.
    host.show();
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls().front().text,
              QStringLiteral("Error 5 (No rights) in procedure setUp of User Control FailingControl"));
    EXPECT_EQ(prompts->calls().front().title, QStringLiteral("Receipts Entry"));
    EXPECT_EQ(prompts->calls().front().icon, platform::MessageIcon::Critical);
}

TEST(ModuleControl, CloseButtonClosesTheHostWindow)
{
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts;
    QPointer<widgets::HostWindow> host = new widgets::HostWindow;
    auto* control = static_cast<SampleControl*>(host->addControl(QStringLiteral("QvSample.ctlSample")));
    ASSERT_TRUE(uidriver::showActive(*host));
    uidriver::click(control->cmdClose);
    // No event loop is running in the test, so the pending deletion of the closed window has to be
    // delivered by hand before the pointer can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host.isNull());
    EXPECT_TRUE(prompts->calls().isEmpty());
}

}  // namespace

#include "module_control_test.moc"

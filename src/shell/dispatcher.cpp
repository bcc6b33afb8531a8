/*
 * Opens the screen behind a menu key, once the user's rights allow it. openModule checks the
 * rights and catches errors; dispatch tells book keys and shortcut keys from table keys; run picks
 * the opening method for a table entry. These methods create or find a window, set the properties
 * its control needs and end in show, which places the window, lists it and brings it to the front.
 * shared_ remembers the single-instance windows by name, and the window list serves to find others
 * by caption.
 */
#include "shell/dispatcher.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/prompts/prompts.h"
#include "security/user_names.h"
#include "shell/company_session.h"
#include "shell/dispatch_table.h"
#include "shell/module_list_builder.h"
#include "shell/module_list_catalogue.h"
#include "shell/program_title.h"
#include "shell/program_windows.h"
#include "shell/shortcut_store.h"
#include "shell/sited_window.h"
#include "shell/sited_window_spec.h"
#include "widgets/control_registry.h"
#include "widgets/host_window.h"
#include "widgets/module_control.h"
#include "widgets/window_list.h"

#include <algorithm>

namespace shell {

namespace {

using Action = DispatchEntry::Action;

// The last two characters after these prefixes are the book id: "GLBOOK-CB" enters vouchers in
// book CB, "GLBOKE-CB" edits them. Unlike table keys, the prefixes must match in case.
const QString bookEntryPrefix = QStringLiteral("GLBOOK-");
const QString bookEditingPrefix = QStringLiteral("GLBOKE-");

// The name used in the message for a screen that is not built. It goes from the most familiar to
// the most technical: the menu text the user clicked, the caption, the window name, the ProgID.
QString screenName(const DispatchEntry& entry)
{
    if (!entry.menuCaption.isEmpty())
        return entry.menuCaption;
    if (!entry.caption.isEmpty())
        return entry.caption;
    return entry.window.isEmpty() ? entry.progId : entry.window;
}

bool saysNotBuilt(const QString& screen)
{
    platform::Prompts::message(Dispatcher::notBuiltMessage(screen), programTitle(),
                               platform::MessageIcon::Information);
    return false;
}

// A voucher screen tells of unsaved work through its HoldsUnsavedLines property.
bool holdsUnsavedWork(const widgets::ModuleControl& control)
{
    // A control without this property yields an invalid value, which reads as false, so it counts
    // as having nothing to lose.
    return control.property("HoldsUnsavedLines").toBool();
}

}  // namespace

// Turns a refused property into an error, so a screen is not shown with a connection, mode or
// document type that never reached it. The message names the control's class and the property.
void setRequiredProperty(widgets::ModuleControl& control, const QString& name, const QVariant& value)
{
    if (!control.setHostProperty(name, value))
        throw core::Error(QStringLiteral("The screen %1 has no property %2.")
                              .arg(QString::fromLatin1(control.metaObject()->className()), name));
}

Dispatcher::Dispatcher(CompanySession& session, widgets::WindowList& windows) : session_(session), windows_(windows)
{
}

QString Dispatcher::notBuiltMessage(const QString& screen)
{
    return QStringLiteral("The screen \"%1\" is not built yet.").arg(screen);
}

// The entry point for menu keys. The rights are checked here for the key as given, before anything
// is opened, so code that calls dispatch or run directly would skip that check. Errors from the
// opening methods end here in a message box.
void Dispatcher::openModule(const QString& key)
{
    try {
        if (!session_.security().returnRights(session_.user(), key, key, {}, {}, 0))
            return;
        dispatch(key);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Error"), platform::MessageIcon::Critical);
    }
}

// Book and shortcut keys are handled first because their endings vary and they have no row in the
// table. A key that fits none of the forms does nothing.
void Dispatcher::dispatch(const QString& key)
{
    if (key.startsWith(bookEntryPrefix))
        return openBookEntry(key.right(2));
    if (key.startsWith(bookEditingPrefix))
        return openJournal(key.right(2), true);
    // Only the first seven characters are compared, in any case; the whole key is then looked up
    // in the shortcut store.
    if (key.left(7).compare(QLatin1String("insight"), Qt::CaseInsensitive) == 0)
        return openInsight(key);
    if (const DispatchEntry* entry = findDispatchEntry(key)) {
        // The table is constant and shared, so the menu caption is set on a copy.
        DispatchEntry opened = *entry;
        opened.menuCaption = menuCaption(key, settingsCaptions(session_));
        run(opened);
    }
}

// There is no default branch, so a compiler that checks enum switches can point out an action
// added without a case here.
void Dispatcher::run(const DispatchEntry& entry)
{
    switch (entry.action) {
    case Action::SetupUsers: return session_.security().setupUsers();
    case Action::SetupUserRights: return session_.security().setupUserRitghs();
    case Action::SetupUserLocs: return session_.security().setupUserLocs();
    case Action::SharedWindow: return openShared(entry);
    case Action::NewWindow: return openNew(entry);
    // The kinds passed with true reuse an open window of the same caption; those passed with false
    // below get a new window at each call.
    case Action::LoadControl:
    case Action::OptionColumns:
    case Action::GatePass: return openControlWindow(entry, true);
    case Action::PurchaseOrder:
    case Action::Receipt:
    case Action::SaleAdjustment: return openControlWindow(entry, false);
    case Action::PaymentReceipt: return openPaymentReceipt(entry);
    case Action::Journal: return openJournal(entry.bookId, entry.allowEdit, entry.menuCaption);
    }
}

// Opens a control that need not have a row in the table. The entry keeps the default action
// LoadControl, so of the mode settings only the flag "T" takes effect. It catches errors itself
// and checks no rights; openInsight does that before calling it.
void Dispatcher::loadControl(const QString& progId, const QString& caption, const QString& flag)
{
    DispatchEntry entry;
    entry.progId = progId;
    entry.caption = caption;
    entry.flag = flag;
    try {
        openControlWindow(entry, true);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Error"), platform::MessageIcon::Critical);
    }
}

// The window belongs to the unique_ptr until the last line, so a property that is refused on the
// way destroys the half-prepared window instead of leaving it behind.
void Dispatcher::openControlWindow(const DispatchEntry& entry, bool findByCaption)
{
    if (findByCaption && bringForward(entry.caption))
        return;
    widgets::ModuleControl* control = nullptr;
    std::unique_ptr<QWidget> host = hostFor(entry.progId, screenName(entry), control);
    if (!host)
        return;
    setConnectionAndUser(*control);
    // The cases run into each other on purpose, from the most settings to the fewest. A receipt
    // gets DocumentType, both tax rates and AllowEdit; a purchase order starts at the tax rates; a
    // sale adjustment gets only AllowEdit. Moving a case changes what the ones above it set.
    switch (entry.action) {
    case Action::OptionColumns:
        setRequiredProperty(*control, QStringLiteral("TableName"), entry.tableName);
        setRequiredProperty(*control, QStringLiteral("KeyName"), QStringLiteral("OPTID"));
        break;
    case Action::GatePass:
        setRequiredProperty(*control, QStringLiteral("DocumentType"), entry.documentType);
        break;
    case Action::Receipt:
        setRequiredProperty(*control, QStringLiteral("DocumentType"), entry.documentType);
        [[fallthrough]];
    case Action::PurchaseOrder:
        setRequiredProperty(*control, QStringLiteral("TaxRate"), QVariant::fromValue(session_.company().taxRate()));
        setRequiredProperty(*control, QStringLiteral("TaxRateAdditional"),
                            QVariant::fromValue(session_.company().taxRateAdditional()));
        [[fallthrough]];
    case Action::SaleAdjustment:
        setRequiredProperty(*control, QStringLiteral("AllowEdit"), entry.allowEdit);
        break;
    default:
        // AllowEdit is written only for "T", so controls opened without it need not have such a
        // property.
        if (entry.flag == QLatin1String("T"))
            setRequiredProperty(*control, QStringLiteral("AllowEdit"), true);
        break;
    }
    // Receipts and purchase orders title their window themselves.
    if (!entry.caption.isEmpty())
        host->setWindowTitle(entry.caption);
    show(host.release());
}

// Returns null after telling the user when the screen is not built; control is then left as the
// caller set it.
std::unique_ptr<QWidget> Dispatcher::hostFor(const QString& progId, const QString& screen,
                                             widgets::ModuleControl*& control)
{
    // A library outside the suite that is not installed fails as the
    // registry says; one of the suite's own names its screen.
    if (!widgets::ControlRegistry::instance().contains(progId) && !isOutsideProgId(progId)) {
        saysNotBuilt(screen);
        return nullptr;
    }
    // Comes before the window is made: without an open company this throws, and no control is
    // created.
    session_.openedConnection();
    auto host = std::make_unique<widgets::HostWindow>();
    control = host->addControl(progId);
    control->setVisible(true);
    return host;
}

// Null covers both a window name without a spec and a spec whose control is not registered; the
// user has been told in either case, so callers just return.
std::unique_ptr<SitedWindow> Dispatcher::sitedFor(const QString& windowName, const QString& screen)
{
    const SitedWindowSpec* spec = sitedWindowSpec(windowName);
    if (!spec || !widgets::ControlRegistry::instance().contains(spec->progId)) {
        saysNotBuilt(screen);
        return nullptr;
    }
    return std::make_unique<SitedWindow>(*spec, session_);
}

void Dispatcher::setConnectionAndUser(widgets::ModuleControl& control)
{
    setRequiredProperty(control, QStringLiteral("Connection"), QVariant::fromValue(&session_.openedConnection()));
    setRequiredProperty(control, QStringLiteral("User"), session_.user());
}

void Dispatcher::openShared(const DispatchEntry& entry)
{
    // A QPointer becomes null by itself when its window is destroyed, so the next call makes a new
    // one. The reference writes straight into the map.
    QPointer<QWidget>& window = shared_[entry.window];
    if (!window) {
        if (sitedWindowSpec(entry.window)) {
            std::unique_ptr<SitedWindow> sited = sitedFor(entry.window, screenName(entry));
            if (!sited)
                return;
            window = sited.release();
        } else {
            window = ProgramWindows::instance().create(entry.window, session_);
            if (!window)
                return void(saysNotBuilt(screenName(entry)));
        }
    }
    // Set at each opening and not just at creation, because another key may have left the same
    // window in the other mode.
    if (entry.setsAllowEdit) {
        if (auto* sited = qobject_cast<SitedWindow*>(window.data()))
            setRequiredProperty(*sited->control(), QStringLiteral("AllowEdit"), entry.allowEdit);
    }
    show(window, entry.focusAfterShow);
}

// Makes a fresh window at each call and does not record it in shared_. A sited window gets
// AllowEdit in every case, false when the entry does not mention it.
void Dispatcher::openNew(const DispatchEntry& entry)
{
    QWidget* window = nullptr;
    if (sitedWindowSpec(entry.window)) {
        std::unique_ptr<SitedWindow> sited = sitedFor(entry.window, screenName(entry));
        if (!sited)
            return;
        setRequiredProperty(*sited->control(), QStringLiteral("AllowEdit"), entry.allowEdit);
        window = sited.release();
    } else {
        window = ProgramWindows::instance().create(entry.window, session_);
        if (!window)
            return void(saysNotBuilt(screenName(entry)));
        // A plain window is told only when the entry asks for it. QObject::setProperty does not
        // throw for a name the window never declared, unlike setRequiredProperty.
        if (entry.setsAllowEdit)
            window->setProperty("AllowEdit", entry.allowEdit);
    }
    if (!entry.caption.isEmpty())
        window->setWindowTitle(entry.caption);
    show(window, entry.focusAfterShow);
}

void Dispatcher::openPaymentReceipt(const DispatchEntry& entry)
{
    // Opens the connection first, so the plain pointer handed over below is neither null nor
    // closed.
    session_.openedConnection();
    std::unique_ptr<SitedWindow> window = sitedFor(entry.window, screenName(entry));
    if (!window)
        return;
    widgets::ModuleControl& control = *window->control();
    setRequiredProperty(control, QStringLiteral("Connection"), QVariant::fromValue(session_.connection()));
    if (entry.allowEdit)
        window->setWindowTitle(QStringLiteral("Payment Receipt Editing"));
    // Comes after the editing title and would replace it if both switches were set. PSPYRecE sets
    // only this one, PSPYRecE1 only the other.
    if (entry.onlyStatusUpdate)
        window->setWindowTitle(QStringLiteral("Final Payment Receipt"));
    setRequiredProperty(control, QStringLiteral("OnlyStatusUpdate"), entry.onlyStatusUpdate);
    setRequiredProperty(control, QStringLiteral("AllowEdit"), entry.allowEdit);
    setRequiredProperty(control, QStringLiteral("User"), session_.user());
    show(window.release());
}

// An empty result means no such book, or one whose name is empty; a null name is an error. The
// callers treat an empty result differently: openBookEntry does nothing, openJournal uses a
// general name.
QString Dispatcher::bookName(const QString& bookId)
{
    db::Query query(session_.openedConnection(), QStringLiteral("SELECT BookName FROM GLBooks WHERE BookID = ?"));
    query.exec({bookId});
    if (!query.next())
        return {};
    if (query.isNull(QStringLiteral("BookName")))
        throw core::Error(QStringLiteral("The book %1 has no name.").arg(bookId));
    return query.text(QStringLiteral("BookName"));
}

void Dispatcher::openBookEntry(const QString& bookId)
{
    const QString name = bookName(bookId);
    if (name.isEmpty())
        return;
    // frmAddDfnBk must have a spec, as it is used at once.
    const SitedWindowSpec* spec = sitedWindowSpec(QStringLiteral("frmAddDfnBk"));
    if (!widgets::ControlRegistry::instance().contains(spec->progId))
        return void(saysNotBuilt(name + QStringLiteral(" Entry")));
    auto window = std::make_unique<SitedWindow>(*spec, session_);
    window->setWindowTitle(name);
    widgets::ModuleControl& control = *window->control();
    setRequiredProperty(control, QStringLiteral("BookID"), bookId);
    setConnectionAndUser(control);
    show(window.release());
}

// All books and both modes share one frmJV window, which is switched over by setting its
// properties again. The caption identifies what it currently shows, so it decides whether a switch
// would leave unsaved work.
void Dispatcher::openJournal(const QString& bookId, bool editing, const QString& menuCaption)
{
    QString name = bookName(bookId);
    if (name.isEmpty())
        name = QStringLiteral("Journal Entry");
    // Without editing the caption ends in a space, as in "Journal Entry "; with it, it reads
    // "Journal Entry Editing". The same text is set as the title and compared with it later, so
    // trimming it in one place only would make an unchanged book look like another. The message
    // below trims it for display.
    const QString caption = name + QLatin1Char(' ') + (editing ? QStringLiteral("Editing") : QString());
    const SitedWindowSpec* spec = sitedWindowSpec(QStringLiteral("frmJV"));
    if (!widgets::ControlRegistry::instance().contains(spec->progId))
        return void(saysNotBuilt(menuCaption.isEmpty() ? caption.trimmed() : menuCaption));

    QPointer<QWidget>& shared = shared_[spec->name];
    auto* window = qobject_cast<SitedWindow*>(shared.data());
    // Asks only when the window would move to another book or mode and its control reports unsaved
    // lines.
    if (window && window->windowTitle() != caption && holdsUnsavedWork(*window->control())) {
        const auto answer = platform::Prompts::message(
            QStringLiteral("The voucher on \"%1\" is not saved. Leave it and open \"%2\"?")
                .arg(window->windowTitle(), caption),
            window->windowTitle(), platform::MessageIcon::Question, platform::MessageButtons::YesNo);
        // Any answer but Yes brings the window forward with its voucher untouched.
        if (answer != platform::MessageAnswer::Yes)
            return show(window, true);
    }
    if (!window) {
        window = new SitedWindow(*spec, session_);
        shared = window;
    }
    widgets::ModuleControl& control = *window->control();
    // Applied to a new and a reused window alike; for a reused one this is what moves it to the
    // other book, mode or company connection.
    setRequiredProperty(control, QStringLiteral("Connection"), QVariant::fromValue(&session_.openedConnection()));
    setRequiredProperty(control, QStringLiteral("ConfigID"), 0);
    setRequiredProperty(control, QStringLiteral("BookID"), bookId);
    setRequiredProperty(control, QStringLiteral("User"), session_.user());
    setRequiredProperty(control, QStringLiteral("IsEdit"), editing);
    window->setWindowTitle(caption);
    show(window);
}

// Opens a user's shortcut. A key that is not in the store does nothing; a control that is neither
// registered nor named in the table gets a message.
void Dispatcher::openInsight(const QString& key)
{
    const std::optional<Shortcut> shortcut = ShortcutStore(session_.openedConnection()).find(key);
    if (!shortcut)
        return;
    // A screen of the suite that is not built yet gets the same message as
    // from the menus, once the rights allow it.
    if (!widgets::ControlRegistry::instance().contains(shortcut->controlName)
        && !isSuiteProgId(shortcut->controlName)) {
        platform::Prompts::message(QStringLiteral("The shortcut \"%1\" names %2, which is no screen of the suite.")
                                       .arg(shortcut->iconText, shortcut->controlName),
                                   programTitle(), platform::MessageIcon::Exclamation);
        return;
    }
    // The shortcut opens a screen only for a user who may open that screen
    // in the same mode from the menus.
    const QString user = session_.user();
    // A privileged user needs no check by key. For others one granted key that opens the control
    // in the same mode is enough, and the loop stops there: a shortcut that edits through
    // QvPO.ctlPO needs the right to POE, not to PO. A registered control without a matching key
    // leaves the list empty, so only privileged users can open it.
    bool granted = security::isPrivilegedUser(user);
    for (const DispatchEntry* entry : entriesOpening(shortcut->controlName, shortcut->opensForEditing())) {
        if (granted)
            break;
        granted = session_.security().returnRights(user, entry->key, entry->key, {}, {}, 0);
    }
    if (granted)
        loadControl(shortcut->controlName, shortcut->controlText, shortcut->allowEdit);
}

// Compares the whole title, including case, so a window that changes its own title is no longer
// found by the caption it was opened with.
bool Dispatcher::bringForward(const QString& caption)
{
    // The last opened window of that caption.
    const QList<QWidget*> open = windows_.windows();
    for (auto window = open.rbegin(); window != open.rend(); ++window) {
        if ((*window)->windowTitle() == caption) {
            show(*window, true);
            return true;
        }
    }
    return false;
}

// The common end of the opening methods. A window already in the list keeps its place on the
// screen and is only raised; a new one is placed first.
void Dispatcher::show(QWidget* window, bool focus)
{
    const QList<QWidget*> open = windows_.windows();
    if (!open.contains(window)) {
        placement_.own(*window);
        if (qobject_cast<widgets::HostWindow*>(window)) {
            // Counts the host windows opened before this one, as it is not in the list yet: the
            // first is cascaded with 0, the third with 2. Adding it to the list earlier would
            // shift each by one.
            const auto hosts = std::count_if(open.begin(), open.end(), [](QWidget* other) {
                return qobject_cast<widgets::HostWindow*>(other) != nullptr;
            });
            placement_.cascade(*window, int(hosts));
        } else if (!window->isVisible()) {
            placement_.centre(*window);
        }
    }
    windows_.add(window);
    window->show();
    window->raise();
    window->activateWindow();
    if (focus)
        window->setFocus();
}

// Looks up without adding an entry to the map. The result is null for a name never opened and for
// a window destroyed since.
QWidget* Dispatcher::sharedWindow(const QString& name) const
{
    return shared_.value(name);
}

}  // namespace shell

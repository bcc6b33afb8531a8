#pragma once

#include "shell/window_placement.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace widgets {
class ModuleControl;
class WindowList;
}

namespace shell {

class CompanySession;
class SitedWindow;
struct DispatchEntry;

// Turns a menu key into an open screen after a rights check: a Security
// window, a window of the program, or a module control created by its
// ProgID on a new host window. A screen whose library is not built yet
// gets one message naming it. Every window it opens joins the window list.
class Dispatcher {
public:
    Dispatcher(CompanySession& session, widgets::WindowList& windows);

    // A key the user may not open, or that names nothing, is ignored
    // without a word. Failures are shown in a critical box titled "Error".
    void openModule(const QString& key);
    // The open window of that caption is brought forward; otherwise a new
    // host window with the control. flag "T" opens it for editing.
    void loadControl(const QString& progId, const QString& caption, const QString& flag);

    // Where the windows it opens go; none at first.
    void setPlacement(const WindowPlacement& placement) { placement_ = placement; }

    // The open instance of a shared window of the program, or null.
    QWidget* sharedWindow(const QString& name) const;

    static QString notBuiltMessage(const QString& screen);

private:
    void dispatch(const QString& key);
    void run(const DispatchEntry& entry);
    void openShared(const DispatchEntry& entry);
    void openNew(const DispatchEntry& entry);
    void openInsight(const QString& key);
    void openControlWindow(const DispatchEntry& entry, bool findByCaption);
    void openPaymentReceipt(const DispatchEntry& entry);
    void openBookEntry(const QString& bookId);
    // menuCaption: the list item's caption, when a list item opened it.
    void openJournal(const QString& bookId, bool editing, const QString& menuCaption = {});
    // The control's host window, not yet shown; null (after the message)
    // when the control's library is not built.
    std::unique_ptr<QWidget> hostFor(const QString& progId, const QString& screen,
                                     widgets::ModuleControl*& control);
    std::unique_ptr<SitedWindow> sitedFor(const QString& windowName, const QString& screen);
    void setConnectionAndUser(widgets::ModuleControl& control);
    void show(QWidget* window, bool focus = false);
    bool bringForward(const QString& caption);
    QString bookName(const QString& bookId);

    CompanySession& session_;
    widgets::WindowList& windows_;
    QHash<QString, QPointer<QWidget>> shared_;
    WindowPlacement placement_;
};

// Writes a property the dispatcher must set; throws core::Error naming the
// screen when the control lacks it.
void setRequiredProperty(widgets::ModuleControl& control, const QString& name, const QVariant& value);

}  // namespace shell

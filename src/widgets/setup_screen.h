#pragma once

#include "widgets/field_validator.h"
#include "widgets/form_builder.h"
#include "widgets/module_control.h"
#include "widgets/setup_key.h"

#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace core {
class Error;
}

namespace widgets {

enum class SetupKeyKind { Numeric, Text, ItemCode };
// None: Delete stays disabled. Row: asks only when the row exists.
// Statement: asks, then deletes whatever matches.
enum class SetupDeleting { None, Row, Statement };

struct SetupBehaviour {
    SetupDeleting deleting = SetupDeleting::None;
    bool deleteWhenFound = false;  // a lookup that finds the row enables Delete
    bool focusKeyAfterSave = false;
    bool focusKeyAfterDelete = false;
    // Save runs saveAllowed without a key too, so its checks can name the
    // missing key; nothing is written without one.
    bool saveChecksEmptyKey = false;
    // Every Delete click ends with Save and Delete waiting for the next
    // lookup, also when no row was found or the question was answered No.
    bool deleteAlwaysSettles = false;
    QString addCaption = QStringLiteral("&Add");
    QString saveCaption = QStringLiteral("&Save");
    QString deleteTitle = QStringLiteral("Delete");  // empty: the host window's caption
};

// A small master-data screen that edits the rows of one table through one
// key: the key is looked up when its box is left (or a key is picked from
// its list), Save adds or updates the row the store finds by the key at the
// moment of saving, Delete (where offered) asks first, Close unloads the
// host window. The screen says what its fields hold; the store beside it
// does the SQL.
//
// Every failure of a lookup, save or delete is reported once and leaves the
// buttons and the focus as they were before it; nothing after a failure
// runs as after a success.
class SetupScreen : public ModuleControl {
    Q_OBJECT

public:
    using KeyKind = SetupKeyKind;
    using Deleting = SetupDeleting;
    using Behaviour = SetupBehaviour;

    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

    // The key guard applied to what the key box shows now; a screen whose
    // key has more parts or its own empty form gives its own.
    virtual SetupKey key() const;

    // The handlers, as the buttons and the key box run them.
    bool lookUp();
    void save();
    void remove();

protected:
    explicit SetupScreen(QWidget* parent, Behaviour behaviour = {});

    // The key is typed into a box (looked up when the box is left) ...
    void setKeyBox(QLineEdit* box, KeyKind kind);
    // ... or picked from a list (looked up when a key is picked).
    void setKeyList(QComboBox* list);
    QWidget* keyWidget() const { return keyWidget_; }
    // Another box of the screen checked when it is left, in the same order
    // of events as the key box.
    void validateOnLeave(QWidget* field, std::function<bool()> check);

    // The usual layout: the frame of fields, then Save, Delete and Close
    // in a row below it.
    void placeBelowFrame(QWidget* frame);
    // The usual layout with its frame made here: a group box of that title
    // (none: an unmarked frame), whose fields the screen lays out through
    // the form given back.
    FormBuilder fieldFrame(const QString& title = {});

    // Where a Find over a key opens: a numeric key's number as text.
    QString findStartValue() const;

    // The screen's own work, given a key the guard let through; each may
    // throw core::Error. showRow fills the fields from the row, or clears
    // the fields the screen names when there is none, and answers whether a
    // row was found.
    virtual bool showRow(const SetupKey& key) = 0;
    // Leaving the key box: the lookup; a screen that checks the key first
    // runs its check and the lookup here and answers whether the focus may go.
    virtual bool keyLeft() { return lookUp(); }
    virtual void saveRow(const SetupKey& key) = 0;
    // Checks before a save; false stops it (the screen has shown why).
    virtual bool saveAllowed(const SetupKey&) { return true; }
    // After a save: Save waits for the next lookup.
    virtual void rowSaved();
    virtual bool hasRow(const SetupKey& key);
    virtual void removeRow(const SetupKey& key);
    // After a delete: Save and Delete wait for the next lookup.
    virtual void rowRemoved();
    // A failure of a handler (lookUp, save, remove): a box with the
    // description, critical, titled with the host window's caption.
    virtual void reportFailure(const core::Error& error, const QString& procedure);
    // A key the guard refused: the message, and the focus stays in the box.
    virtual QString refusedKeyMessage() const;

private:
    bool run(const QString& procedure, const std::function<void()>& step);
    void focusKey();

    Behaviour behaviour_;
    KeyKind kind_ = KeyKind::Numeric;
    QLineEdit* keyBox_ = nullptr;
    QComboBox* keyList_ = nullptr;
    QWidget* keyWidget_ = nullptr;
    FieldValidator validator_;
};

}  // namespace widgets

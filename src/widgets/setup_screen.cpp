/*
 * Runs the look-up, save and delete cycle of a screen with one key. Leaving the key box or picking
 * from the key list leads to lookUp, where the answer of showRow sets the Save caption; save and
 * remove read the key afresh from its widget and hand it to the virtual steps. Those steps go
 * through run, which turns a missing connection or a core::Error into a report and false, so the
 * handler returns early. A derived screen calls setKeyBox or setKeyList first; with neither, the
 * base key() is Empty.
 */
#include "widgets/setup_screen.h"

#include "core/error.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace widgets {

SetupScreen::SetupScreen(QWidget* parent, Behaviour behaviour)
    : ModuleControl(parent), behaviour_(std::move(behaviour))
{
    const RecordButtons buttons = recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;
    cmdSave->setObjectName("cmdSave");
    cmdDelete->setObjectName("cmdDelete");
    cmdClose->setObjectName("cmdClose");
    connect(cmdSave, &QPushButton::clicked, this, &SetupScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &SetupScreen::remove);
    connect(cmdClose, &QPushButton::clicked, this, &SetupScreen::closeHost);
}

// keyLeft is called at the moment of leaving, so a derived screen's override runs and its answer
// goes to the validator.
void SetupScreen::setKeyBox(QLineEdit* box, KeyKind kind)
{
    keyBox_ = box;
    keyWidget_ = box;
    kind_ = kind;
    validator_.validateOnLeave(box, [this] { return keyLeft(); });
}

void SetupScreen::setKeyList(QComboBox* list)
{
    keyList_ = list;
    keyWidget_ = list;
    kind_ = KeyKind::Text;
    // activated comes from a user's pick and not from setCurrentIndex, so selecting an entry in
    // code starts no lookup.
    connect(list, &QComboBox::activated, this, [this] { lookUp(); });
}

void SetupScreen::validateOnLeave(QWidget* field, std::function<bool()> check)
{
    validator_.validateOnLeave(field, std::move(check));
}

// Call it once, directly or through fieldFrame, since a widget takes a single layout. Column 0 of
// the button row stays empty; the buttons sit in columns 1 to 3.
void SetupScreen::placeBelowFrame(QWidget* frame)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(frame, 0, 0, 1, 4);
    layout->addWidget(cmdSave, 1, 1);
    layout->addWidget(cmdDelete, 1, 2);
    layout->addWidget(cmdClose, 1, 3);
}

FormBuilder SetupScreen::fieldFrame(const QString& title)
{
    QWidget* frame = title.isEmpty() ? new QWidget(this) : new QGroupBox(title, this);
    placeBelowFrame(frame);
    return FormBuilder(frame);
}

SetupKey SetupScreen::key() const
{
    // A list takes precedence over a box. With no entry chosen the key is Empty, even if an
    // editable list shows text.
    if (keyList_)
        return keyList_->currentIndex() < 0 ? SetupKey{} : textKey(keyList_->currentText());
    if (!keyBox_)
        return {};
    switch (kind_) {
    case KeyKind::Numeric:
        return numericKey(keyBox_->text());
    case KeyKind::ItemCode:
        return itemCodeKey(keyBox_->displayText());
    case KeyKind::Text:
        break;
    }
    return textKey(keyBox_->text());
}

// A numeric key that is Empty or Refused gives "0", because its number is 0.
QString SetupScreen::findStartValue() const
{
    const SetupKey current = key();
    if (kind_ == KeyKind::Numeric && keyBox_)
        return QString::number(current.number);
    return keyBox_ ? keyBox_->text() : current.text;
}

bool SetupScreen::lookUp()
{
    const SetupKey current = key();
    if (current.state == SetupKey::State::Refused) {
        warn(this, refusedKeyMessage());
        return false;
    }
    // Shows the key as it was understood: "007" becomes "7", and "0" clears the box.
    if (kind_ == KeyKind::Numeric && keyBox_)
        keyBox_->setText(current.text);
    // An Empty key lets the focus go and leaves the buttons unchanged.
    if (!current.ready())
        return true;
    bool found = false;
    // A failed read leaves the buttons as they were; the focus may still go.
    const QString procedure = keyWidget_ ? keyWidget_->objectName() + (keyList_ ? "_Click" : "_Validate") : QString();
    if (!run(procedure, [&] { found = showRow(current); }))
        return true;
    cmdSave->setText(found ? behaviour_.saveCaption : behaviour_.addCaption);
    if (behaviour_.deleteWhenFound)
        cmdDelete->setEnabled(found);
    cmdSave->setEnabled(true);
    return true;
}

void SetupScreen::save()
{
    const SetupKey current = key();
    if (!current.ready() && !behaviour_.saveChecksEmptyKey)
        return;
    bool allowed = false;
    // With saveChecksEmptyKey a key that is not ready gets as far as saveAllowed; the last test
    // still keeps it from saveRow.
    if (!run("cmdSave_Click", [&] { allowed = saveAllowed(current); }) || !allowed || !current.ready())
        return;
    if (!run("cmdSave_Click", [&] { saveRow(current); }))
        return;
    rowSaved();
    if (behaviour_.focusKeyAfterSave)
        focusKey();
}

void SetupScreen::remove()
{
    const SetupKey current = key();
    if (behaviour_.deleting == Deleting::None || !current.ready())
        return;
    const auto declined = [this] {
        if (behaviour_.deleteAlwaysSettles)
            rowRemoved();
    };
    // Deleting::Statement skips this check and goes straight to the question.
    if (behaviour_.deleting == Deleting::Row) {
        bool exists = false;
        if (!run("cmdDelete_Click", [&] { exists = hasRow(current); }))
            return;
        if (!exists)
            return declined();
    }
    if (!confirm(this, QStringLiteral("Are you sure you want to delete?"), behaviour_.deleteTitle))
        return declined();
    if (!run("cmdDelete_Click", [&] { removeRow(current); }))
        return;
    rowRemoved();
    if (behaviour_.focusKeyAfterDelete)
        focusKey();
}

void SetupScreen::rowSaved()
{
    cmdSave->setEnabled(false);
}

bool SetupScreen::hasRow(const SetupKey&)
{
    return true;
}

void SetupScreen::removeRow(const SetupKey&) {}

void SetupScreen::rowRemoved()
{
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

// The member hides the free function of the same name, so the call must name the namespace.
void SetupScreen::reportFailure(const core::Error& error, const QString&)
{
    widgets::reportFailure(this, error.description());
}

QString SetupScreen::refusedKeyMessage() const
{
    return QStringLiteral("Please enter a whole number.");
}

// The connection is tested before each step, so a step may rely on connection() not being null
// when it starts.
bool SetupScreen::run(const QString& procedure, const std::function<void()>& step)
{
    try {
        if (!connection())
            throw core::Error(QStringLiteral("The screen has no database connection."));
        step();
        return true;
    } catch (const core::Error& error) {
        reportFailure(error, procedure);
        return false;
    }
}

void SetupScreen::focusKey()
{
    if (keyWidget_)
        keyWidget_->setFocus();
}

}  // namespace widgets

/*
 * Builds the window that edits one custom shortcut and registers it with ProgramWindows under
 * "frmAddIcon". The key box drives it: leaving the box runs loadKey(), which looks the key up and
 * fills or empties the other fields, and save() hands all the fields to ShortcutStore. Lookup,
 * saving and finding each ask the session for its connection when they run. Each catches
 * core::Error itself and reports it through showError(), so the window stays open.
 */
#include "shell/shortcut_editor.h"

#include "addon/keyboard_addon.h"
#include "core/error.h"
#include "finder/finder.h"
#include "platform/prompts/prompts.h"
#include "shell/company_session.h"
#include "shell/program_windows.h"
#include "shell/shortcut_store.h"
#include "shell/suite_pictures.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

namespace shell {

namespace {

// The limit of 50 characters holds for text set by code as well as for typing, so loadKey() shows
// no more than that either.
QLineEdit* box(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(50);
    return edit;
}

// The lambda runs during static initialisation, which for a shared library is when it is loaded;
// the constant exists only to trigger it. ProgramWindows::instance() creates its registry on
// demand, so it is ready however early this runs.
const bool registered = [] {
    ProgramWindows::instance().add(QStringLiteral("frmAddIcon"),
                                   [](CompanySession& session) { return new ShortcutEditor(session); });
    return true;
}();

}  // namespace

// Creates the widgets, sets the starting choices and only then connects the handlers. A connection
// that cannot be opened is reported, but the window is still built.
ShortcutEditor::ShortcutEditor(CompanySession& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      txtIconKey_(box("txtIconKey")),
      txtIconText_(box("txtIconText")),
      cboIconImage_(new QComboBox),
      txtControlName_(box("txtControlName")),
      txtControlText_(box("txtControlText")),
      cboAllowEdit_(new QComboBox),
      cmdSave_(new QPushButton(QStringLiteral("&Save"))),
      keyboard_(std::make_unique<addon::KeyboardAddon>())
{
    setObjectName(QStringLiteral("frmAddIcon"));
    setWindowTitle(QStringLiteral("Add Custom Shortcut"));
    // The registered factory creates the window without a parent, so closing it is what frees it.
    // An instance must therefore come from new, and no pointer to it may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    cboIconImage_->setObjectName(QStringLiteral("cboIconImage"));
    cboAllowEdit_->setObjectName(QStringLiteral("cboAllowEdit"));
    cmdSave_->setObjectName(QStringLiteral("cmdSave"));
    // Keeps Enter in a field from pressing a button, as QDialog's auto-default buttons otherwise
    // would.
    cmdSave_->setAutoDefault(false);
    auto* cmdFind = new QPushButton(QStringLiteral("Find"));
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setAutoDefault(false);
    auto* cmdClose = new QPushButton(QStringLiteral("&Close"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);

    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(txtIconKey_);
    keyRow->addWidget(cmdFind);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Shorcut Key:"), keyRow);
    form->addRow(QStringLiteral("Shortcut Description:"), txtIconText_);
    form->addRow(QStringLiteral("Shortcut Image:"), cboIconImage_);
    form->addRow(QStringLiteral("Control Name:"), txtControlName_);
    form->addRow(QStringLiteral("Form Caption:"), txtControlText_);
    form->addRow(QStringLiteral("Allow Edit:"), cboAllowEdit_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter and Tab go from the key box to the next box that takes typing;
    // Find, at the end of the order, is for the mouse and the last Tab.
    QWidget* order[] = {txtIconKey_, txtIconText_, cboIconImage_, txtControlName_, txtControlText_,
                        cboAllowEdit_, cmdSave_, cmdClose, cmdFind};
    // Links each widget to the one before it. This has to follow the layout set-up, because
    // setTabOrder() needs both widgets in the same window.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    cboAllowEdit_->addItems({QStringLiteral("True"), QStringLiteral("False")});
    // Position 1 is "False", so a new shortcut does not allow editing unless the user chooses it.
    cboAllowEdit_->setCurrentIndex(1);
    for (const QString& key : largeIconKeys())
        cboIconImage_->addItem(pictureFor(key), key);
    try {
        // The returned connection is not used here; the call brings a connection failure to light
        // as the window opens rather than at the first lookup.
        session_.openedConnection();
    } catch (const core::Error& error) {
        showError(error.description(), "Form_Load");
    }
    keyboard_->attachControls(*this);

    // The callback returns true whatever loadKey() did, also when the key is new or an error was
    // shown.
    validator_.validateOnLeave(txtIconKey_, [this] {
        loadKey();
        return true;
    });
    connect(cmdFind, &QPushButton::clicked, this, &ShortcutEditor::find);
    connect(cmdSave_, &QPushButton::clicked, this, &ShortcutEditor::save);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

ShortcutEditor::~ShortcutEditor() = default;

// Looks up the key as typed and leaves the key box itself alone. The button's text is the only
// sign of whether the key was found; save() does not depend on it.
void ShortcutEditor::loadKey()
{
    try {
        const std::optional<Shortcut> shortcut = ShortcutStore(session_.openedConnection()).find(txtIconKey_->text());
        if (!shortcut) {
            cmdSave_->setText(QStringLiteral("&Add"));
            txtIconText_->clear();
            txtControlName_->clear();
            txtControlText_->clear();
            // A new shortcut starts with the first picture in the list and without editing.
            cboIconImage_->setCurrentIndex(0);
            cboAllowEdit_->setCurrentText(QStringLiteral("False"));
            return;
        }
        cmdSave_->setText(QStringLiteral("&Save"));
        txtIconText_->setText(shortcut->iconText);
        // The list entries are the picture keys themselves, so the stored key is searched as text,
        // exactly and with case. A key not in the list becomes a core::Error shown by the catch
        // below.
        const int image = cboIconImage_->findText(shortcut->iconImage);
        if (image < 0)
            throw core::Error(QStringLiteral("The picture %1 is not in the list.").arg(shortcut->iconImage));
        cboIconImage_->setCurrentIndex(image);
        txtControlName_->setText(shortcut->controlName);
        txtControlText_->setText(shortcut->controlText);
        // Only a stored "T" selects "True"; any other text selects "False".
        cboAllowEdit_->setCurrentText(shortcut->opensForEditing() ? QStringLiteral("True") : QStringLiteral("False"));
    } catch (const core::Error& error) {
        showError(error.description(), "txtIconKey_Validate");
    }
}

// Makes the same store call whether the button reads "&Add" or "&Save". The window stays open and
// the fields keep their contents.
void ShortcutEditor::save()
{
    try {
        // The values are given by position and must follow the field order of Shortcut. The first
        // letter of the last choice is what is stored: "True" becomes "T", the text
        // opensForEditing() tests for.
        ShortcutStore(session_.openedConnection())
            .save({txtIconKey_->text(), txtIconText_->text(), cboIconImage_->currentText(), txtControlName_->text(),
                   txtControlText_->text(), cboAllowEdit_->currentText().left(1)});
    } catch (const core::Error& error) {
        showError(error.description(), "cmdSave_Click");
    }
}

// Lets the user pick a shortcut, starting from the key now in the box. Only the key box is changed
// here; filling the other fields is left to loadKey().
void ShortcutEditor::find()
{
    try {
        finder::Finder lookup;
        lookup.setConnection(session_.openedConnection());
        lookup.setCaption(QStringLiteral("My Shortcuts"));
        lookup.setDataMember(QStringLiteral("insight"));
        lookup.setInitKey(0);
        lookup.setInitKeyValue(txtIconKey_->text());
        lookup.setReturnFieldIds(finder::FieldId(0));
        lookup.find();
        // An empty result leaves the key box as it was.
        if (!lookup.returnFieldValue().isEmpty())
            txtIconKey_->setText(lookup.returnFieldValue());
    } catch (const core::Error& error) {
        showError(error.description(), "cmdFind_Click");
    }
}

// `procedure` names the failed step in the message, for example "cmdSave_Click", and objectName()
// adds "frmAddIcon" as the form.
void ShortcutEditor::showError(const QString& description, const char* procedure)
{
    platform::Prompts::message(
        core::errorMessage(0, description, QLatin1String(procedure), core::ObjectKind::Form, objectName()),
        QStringLiteral("Error"), platform::MessageIcon::Critical);
}

}  // namespace shell

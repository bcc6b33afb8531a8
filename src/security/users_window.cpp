/*
 * Runs the window that maintains one store user at a time. Leaving the id box drives it: the typed
 * id is looked up, the other fields are filled or emptied, and the buttons are set for adding a
 * user or changing an existing one. Saving and deleting then work from what the boxes hold at that
 * moment. Store errors arrive as core::Error and end in a message box, leaving the window open.
 */
#include "security/users_window.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "security/security.h"
#include "security/security_store.h"
#include "security/text_box.h"
#include "security/user_names.h"
#include "widgets/line_edit_behaviour.h"
#include "widgets/override_cursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace security {

namespace {

const QString addCaption = QStringLiteral("&Add");
const QString saveCaption = QStringLiteral("&Save");

// The store is read with the forbidden cursor showing.
struct BusyCursor : widgets::OverrideCursor {
    BusyCursor() : OverrideCursor(Qt::ForbiddenCursor) {}
};

}  // namespace

// Keeps a reference to `security`, which must outlive the window, and a store object of its own.
// The store opens its file on first use, so a missing file shows up at the first lookup rather
// than here.
UsersWindow::UsersWindow(Security& security, QWidget* parent)
    : QWidget(parent, Qt::Window),
      security_(security),
      store_(std::make_unique<SecurityStore>(security.securityConnectionString()))
{
    setObjectName(QStringLiteral("frmUsers"));
    setWindowTitle(QStringLiteral("Users"));
    buildWidgets();
}

// Defined here because the header only declares SecurityStore, and unique_ptr needs the complete
// type to delete it.
UsersWindow::~UsersWindow() = default;

void UsersWindow::buildWidgets()
{
    txtUserID_ = textBox(this, "txtUserID", 12);
    widgets::acceptLettersOnly(txtUserID_);
    // The lookup compares ids exactly, so letter case decides whether a user is found.
    widgets::keepInCapitals(txtUserID_);
    txtUserName_ = textBox(this, "txtUserName", 40);
    txtPswd_ = textBox(this, "txtPswd", 40, true);
    txtPswdV_ = textBox(this, "txtPswdV", 40, true);
    // Carried over when a user is saved; never shown or changed here.
    chkIsAdmin_ = new QCheckBox(QStringLiteral("Administrator"), this);
    chkIsAdmin_->setObjectName(QStringLiteral("chkIsAdmin"));
    chkIsAdmin_->hide();

    cmdAdd_ = new QPushButton(addCaption, this);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    // Saving and deleting by button stay off until a lookup has shown whether the id exists.
    cmdAdd_->setEnabled(false);
    cmdDelete_ = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    cmdDelete_->setEnabled(false);
    auto* cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* menuBar = new QMenuBar(this);
    QMenu* users = menuBar->addMenu(QStringLiteral("&Users"));
    mnuDelete_ = users->addAction(QStringLiteral("&Delete"), this, &UsersWindow::deleteUser);
    mnuDelete_->setObjectName(QStringLiteral("mnuDelete"));
    users->addSeparator();
    users->addAction(QStringLiteral("&Close"), this, &QWidget::close);
    menuBar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"), this, [] {
        platform::Prompts::message(QStringLiteral("Kestrix Users creation screen."), QStringLiteral("About"),
                                   platform::MessageIcon::Information);
    });

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User ID:"), txtUserID_);
    fields->addRow(QStringLiteral("User Name:"), txtUserName_);
    fields->addRow(QStringLiteral("Password:"), txtPswd_);
    fields->addRow(QStringLiteral("Verify Password:"), txtPswdV_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdDelete_);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    // A plain QWidget has no menu bar area of its own; the layout reserves the room above the
    // fields.
    layout->setMenuBar(menuBar);
    layout->addLayout(fields);
    layout->addWidget(chkIsAdmin_);
    layout->addLayout(buttons);

    // This hook is what triggers the lookup; without it the Add button would stay disabled.
    widgets::onFocusLeave(txtUserID_, [this] { idBoxLeft(); });
    connect(cmdAdd_, &QPushButton::clicked, this, &UsersWindow::save);
    connect(cmdDelete_, &QPushButton::clicked, this, &UsersWindow::deleteUser);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Unlike a QDialog, a plain QWidget does not close on Escape by itself.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// The typed id matches trimmed and in any letter case, while the logged-in name must be exactly
// "KESTRIX". A true answer tells the caller to stop, since the id it was about to use is gone.
bool UsersWindow::guardKestrixEntry()
{
    if (!namesKestrixAccount(txtUserID_->text()) || security_.user() == u"KESTRIX")
        return false;
    txtUserID_->clear();
    txtUserID_->setFocus();
    // So the emptied box cannot be saved as a user of its own.
    cmdAdd_->setEnabled(false);
    return true;
}

// Lets core::Error through, so callers need their own handler. The cursor object ends with this
// call, before a caller shows any message.
std::optional<StoreUser> UsersWindow::findUser()
{
    const BusyCursor busy;
    return store_->userById(txtUserID_->text());
}

void UsersWindow::idBoxLeft()
{
    if (guardKestrixEntry())
        return;
    if (txtUserID_->text().isEmpty()) {
        cmdAdd_->setEnabled(false);
        return;
    }
    std::optional<StoreUser> user;
    try {
        user = findUser();
    } catch (const core::Error& error) {
        reportStoreFailure(error.description());
        return;
    }
    // Clears what was typed for the previous id. For an existing user, boxes left empty make
    // saveUser keep the stored password.
    txtPswd_->clear();
    txtPswdV_->clear();
    txtUserName_->setText(user ? user->userName : QString());
    // saveUser rewrites the flag each time, so it has to be loaded here or saving a name change
    // would drop the administrator right.
    chkIsAdmin_->setChecked(user && user->isAdmin);
    cmdAdd_->setText(user ? saveCaption : addCaption);
    cmdAdd_->setEnabled(true);
    cmdDelete_->setEnabled(user.has_value());
    mnuDelete_->setEnabled(user.has_value());
}

void UsersWindow::save()
{
    // Also here: a keyboard shortcut saves without leaving the id box.
    if (guardKestrixEntry() || txtUserID_->text().isEmpty())
        return;
    // Filled by position, so the order must follow the fields of UserEntry.
    const UserEntry entry{txtUserID_->text(), txtUserName_->text(), txtPswd_->text(), txtPswdV_->text(),
                          chkIsAdmin_->isChecked()};
    // saveUser would refuse the same entry by throwing; asking first shows a mismatch as a warning
    // instead of a critical store failure.
    if (const QString message = SecurityStore::saveUserMessage(entry); !message.isEmpty()) {
        platform::Prompts::message(message, cmdAdd_->text(), platform::MessageIcon::Exclamation);
        return;
    }
    try {
        // Declared inside the try block so that it is destroyed before the handler shows its
        // message.
        const BusyCursor busy;
        store_->saveUser(entry);
    } catch (const core::Error& error) {
        reportStoreFailure(error.description());
        return;
    }
    // With the focus back in the id box, leaving it again repeats the lookup, which enables the
    // button and turns a user just added into one to change.
    txtUserID_->setFocus();
    cmdAdd_->setEnabled(false);
    cmdDelete_->setEnabled(false);
}

void UsersWindow::deleteUser()
{
    // Built-in accounts are turned down before the store is read or a question asked; removeUser
    // would refuse them too, but by throwing.
    if (const QString message = SecurityStore::removeUserMessage(txtUserID_->text()); !message.isEmpty()) {
        platform::Prompts::message(message, QStringLiteral("Delete"), platform::MessageIcon::Exclamation);
        return;
    }
    try {
        // Looks the id up afresh, as the text in the box may have changed since the last lookup;
        // an id without a user ends here without a message.
        const std::optional<StoreUser> user = findUser();
        if (!user)
            return;
        const auto answer = platform::Prompts::message(
            QStringLiteral("Are you sure you want to delete [%1] user?").arg(txtUserID_->text()),
            QStringLiteral("Delete"), platform::MessageIcon::Question, platform::MessageButtons::YesNo);
        if (answer == platform::MessageAnswer::Yes)
            store_->removeUser(user->userId);
    } catch (const core::Error& error) {
        reportStoreFailure(error.description());
    }
}

void UsersWindow::reportStoreFailure(const QString& description)
{
    platform::Prompts::message(description, windowTitle(), platform::MessageIcon::Critical);
}

}  // namespace security

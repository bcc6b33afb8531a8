/*
 * Lets a user replace a password by giving the old one. The button and the menu entry both lead to
 * changePassword(), which compares the two new entries, looks the user up, checks the old password
 * and then stores a hash of the new one. A step that fails shows a message and leaves the dialog
 * open with its entries, so the user can correct them.
 */
#include "security/change_password_dialog.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "security/password_hash.h"
#include "security/security_store.h"
#include "widgets/line_edit_behaviour.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace security {

namespace {

const QString title = QStringLiteral("Change Password");

// The parent owns the box. The object name is what lets other code find it with findChild().
QLineEdit* passwordBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(40);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

}  // namespace

ChangePasswordDialog::ChangePasswordDialog(const QString& storeConnectionString,
                                           const QString& userId, QWidget* parent)
    : QDialog(parent), store_(std::make_unique<SecurityStore>(storeConnectionString))
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(title);

    txtUserID_ = new QLineEdit(this);
    txtUserID_->setObjectName(QStringLiteral("txtUserID"));
    txtUserID_->setMaxLength(12);
    // The ID is held to capital letters while it is typed, and the lookup uses it in that form.
    widgets::acceptLettersOnly(txtUserID_);
    widgets::keepInCapitals(txtUserID_);
    txtOldPswd_ = passwordBox(this, "txtOldPswd");
    txtPswdV_ = passwordBox(this, "txtPswdV");
    txtPswd_ = passwordBox(this, "txtPswd");

    cmdAdd_ = new QPushButton(QStringLiteral("&Change Password"), this);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    // Stays off until the user ID box loses focus with something in it.
    cmdAdd_->setEnabled(false);
    auto* cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* menuBar = new QMenuBar(this);
    QMenu* users = menuBar->addMenu(QStringLiteral("&Users"));
    QAction* change = users->addAction(QStringLiteral("&Change"));
    change->setObjectName(QStringLiteral("mnuChange"));
    users->addSeparator();
    users->addAction(QStringLiteral("&Close"), this, &QDialog::reject);
    menuBar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"), this, [] {
        platform::Prompts::message(QStringLiteral("Kestrix password change screen."), QStringLiteral("About"),
                                   platform::MessageIcon::Information);
    });

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("User ID:"), txtUserID_);
    fields->addRow(QStringLiteral("Old Password:"), txtOldPswd_);
    // Mind the names: txtPswdV_ is the new password's row and txtPswd_ the one that repeats it.
    fields->addRow(QStringLiteral("New Password:"), txtPswdV_);
    fields->addRow(QStringLiteral("Verify Password:"), txtPswd_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd_);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Filling the box from code does not move the focus, so a user ID passed to the constructor
    // enables the button once the user leaves that box.
    widgets::onFocusLeave(txtUserID_, [this] { cmdAdd_->setEnabled(!txtUserID_->text().isEmpty()); });
    connect(cmdAdd_, &QPushButton::clicked, this, &ChangePasswordDialog::changePassword);
    connect(change, &QAction::triggered, this, &ChangePasswordDialog::changePassword);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    txtUserID_->setText(userId);
}

// The header only declares SecurityStore, so the destructor has to be defined where the type is
// complete.
ChangePasswordDialog::~ChangePasswordDialog() = default;

void ChangePasswordDialog::warn(const QString& text)
{
    platform::Prompts::message(text, title, platform::MessageIcon::Exclamation);
}

void ChangePasswordDialog::changePassword()
{
    // The menu entry is not disabled along with the button, so an empty user ID can arrive here.
    if (txtUserID_->text().isEmpty())
        return;
    // Checked before the store is touched, so a typing slip costs no lookup.
    if (txtPswdV_->text() != txtPswd_->text()) {
        warn(QStringLiteral("Mismatch password and verify password."));
        return;
    }
    try {
        const auto user = store_->userById(txtUserID_->text());
        if (!user) {
            warn(QStringLiteral("User not found."));
            return;
        }
        // The old password must match before anything is written.
        if (!checkPassword(user->storedPassword, txtOldPswd_->text())) {
            warn(QStringLiteral("Old Password is not correct."));
            return;
        }
        // Written by the row id just read, not by the typed user ID. Either new box would do here,
        // as both are equal by now.
        store_->setStoredPassword(user->rowId, hashPassword(txtPswdV_->text()));
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), title, platform::MessageIcon::Critical);
        return;
    }
    // Reached after a successful change only. The user ID stays, and leaving its box again enables
    // the button for another change.
    txtOldPswd_->clear();
    txtPswdV_->clear();
    txtPswd_->clear();
    txtUserID_->setFocus();
    cmdAdd_->setEnabled(false);
}

}  // namespace security

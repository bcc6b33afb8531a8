#include "security/admin_login_dialog.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "security/line_edit_behaviour.h"
#include "security/password_hash.h"
#include "security/security.h"
#include "security/security_store.h"
#include "security/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace security {

namespace {

void message(const QString& text, platform::MessageIcon icon)
{
    platform::Prompts::message(text, QStringLiteral("Login"), icon);
}

}  // namespace

AdminLoginDialog::AdminLoginDialog(Security& security, QWidget* parent)
    : QDialog(parent), security_(security)
{
    setObjectName(QStringLiteral("frmAdminLogin"));
    setWindowTitle(QStringLiteral("Kestrix Login"));
    setFixedSize(twips(4800), twips(1950));

    auto* lblUser = new QLabel(QStringLiteral("&User Name:"), this);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    lblUser->setGeometry(twips(240), twips(270), twips(1300), twips(315));
    txtUser_ = new QLineEdit(QStringLiteral("Kestrix"), this);
    txtUser_->setObjectName(QStringLiteral("txtUser"));
    txtUser_->setMaxLength(12);
    txtUser_->setEnabled(false);
    txtUser_->setGeometry(twips(1620), twips(240), twips(2880), twips(345));

    auto* lblPswd = new QLabel(QStringLiteral("Password:"), this);
    lblPswd->setObjectName(QStringLiteral("lblPswd"));
    lblPswd->setGeometry(twips(240), twips(750), twips(1300), twips(315));
    txtPswd_ = new QLineEdit(this);
    txtPswd_->setObjectName(QStringLiteral("txtPswd"));
    txtPswd_->setMaxLength(40);
    txtPswd_->setEchoMode(QLineEdit::Password);
    txtPswd_->setGeometry(twips(1620), twips(720), twips(2880), twips(345));
    lblUser->setBuddy(txtUser_);
    lblPswd->setBuddy(txtPswd_);
    selectAllOnFocus(txtPswd_);

    auto* cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdOk->setGeometry(twips(1620), twips(1320), twips(1200), twips(375));
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(3300), twips(1320), twips(1200), twips(375));
    connect(cmdOk, &QPushButton::clicked, this, &AdminLoginDialog::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    store_ = std::make_unique<SecurityStore>(security_.securityConnectionString());
    security_.setLoginSucceed(false);
    txtPswd_->setFocus();
}

AdminLoginDialog::~AdminLoginDialog() = default;

void AdminLoginDialog::confirm()
{
    try {
        const auto user = store_->userByLoginName(txtUser_->text());
        if (!user) {
            message(QStringLiteral("User does not exist."), platform::MessageIcon::Exclamation);
            txtUser_->clear();
            txtPswd_->clear();
            return;
        }
        if (!checkPassword(user->storedPassword, txtPswd_->text())) {
            message(QStringLiteral("Password is incorrect."), platform::MessageIcon::Exclamation);
            txtPswd_->clear();
            txtPswd_->setFocus();
            return;
        }
        security_.setLoginSucceed(true);
        accept();
    } catch (const core::Error& error) {
        message(error.description(), platform::MessageIcon::Critical);
    }
}

}  // namespace security

/*
 * Asks for the password of one fixed account and reports the outcome through the Security object
 * it was given. The constructor opens the way to the store and marks the login as failed;
 * confirm() marks it as succeeded once the password holds, then closes the dialog.
 */
#include "security/admin_login_dialog.h"

#include "core/error.h"
#include "security/login_fields.h"
#include "security/security.h"
#include "security/security_store.h"
#include "widgets/line_edit_behaviour.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace security {

AdminLoginDialog::AdminLoginDialog(Security& security, QWidget* parent)
    : QDialog(parent), security_(security)
{
    setObjectName(QStringLiteral("frmAdminLogin"));
    setWindowTitle(QStringLiteral("Kestrix Login"));
    setFixedSize(widgets::DesignUnits(this).size(4800, 1950));

    const LoginFields fields = addLoginFields(this, 240, 2880);
    txtUser_ = fields.txtUser;
    txtUser_->setText(QStringLiteral("Kestrix"));
    // The account is fixed, so the focus goes to the password box instead.
    txtUser_->setEnabled(false);
    txtPswd_ = fields.txtPswd;
    widgets::selectAllOnFocus(txtPswd_);

    auto* cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdOk->setGeometry(widgets::DesignUnits(this).rect(1620, 1320, 1200, 375));
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(widgets::DesignUnits(this).rect(3300, 1320, 1200, 375));
    connect(cmdOk, &QPushButton::clicked, this, &AdminLoginDialog::confirm);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    store_ = std::make_unique<SecurityStore>(security_.securityConnectionString());
    // Cleared up front, so cancelling or closing the window leaves the login failed, whatever an
    // earlier login had set.
    security_.setLoginSucceed(false);
    txtPswd_->setFocus();
}

// Defined here, where SecurityStore is a complete type, as unique_ptr needs to delete it.
AdminLoginDialog::~AdminLoginDialog() = default;

void AdminLoginDialog::confirm()
{
    try {
        // A login that does not hold leaves the dialog open for another try.
        if (!loginHolds(*store_, txtUser_, txtPswd_))
            return;
        security_.setLoginSucceed(true);
        accept();
    } catch (const core::Error& error) {
        loginMessage(error.description(), platform::MessageIcon::Critical);
    }
}

}  // namespace security

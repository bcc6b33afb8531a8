/*
 * Builds the user name and password rows for login dialogs and checks what was typed in them
 * against the security store. addLoginFields() returns plain pointers to widgets owned by the
 * parent; a dialog later passes the two boxes to loginHolds(), which reports a failed check itself
 * through loginMessage().
 */
#include "security/login_fields.h"

#include "security/password_hash.h"
#include "security/security_store.h"
#include "widgets/line_edit_behaviour.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QLineEdit>

namespace security {

namespace {

constexpr int passwordRowOffset = 480;

QLabel* label(QWidget* parent, const QString& text, const QString& name, int boxTop)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(name);
    // The label starts 30 twips below the top of its box, so each row is positioned by its box
    // alone.
    made->setGeometry(widgets::DesignUnits(parent).rect(240, boxTop + 30, 1300, 315));
    return made;
}

QLineEdit* box(QWidget* parent, const QString& name, int maxLength, int top, int width)
{
    auto* made = new QLineEdit(parent);
    made->setObjectName(name);
    made->setMaxLength(maxLength);
    made->setGeometry(widgets::DesignUnits(parent).rect(1620, top, width, 345));
    return made;
}

}  // namespace

LoginFields addLoginFields(QWidget* parent, int top, int boxWidth)
{
    LoginFields fields;
    fields.lblUser = label(parent, QStringLiteral("&User Name:"), QStringLiteral("lblUser"), top);
    // The limit of 12 characters also cuts text set by code, such as a remembered name.
    fields.txtUser = box(parent, QStringLiteral("txtUser"), 12, top, boxWidth);
    // A user box at 870 puts the password box at 870 + 480 = 1350.
    const int passwordTop = top + passwordRowOffset;
    fields.lblPswd = label(parent, QStringLiteral("Password:"), QStringLiteral("lblPswd"), passwordTop);
    fields.txtPswd = box(parent, QStringLiteral("txtPswd"), 40, passwordTop, boxWidth);
    fields.txtPswd->setEchoMode(QLineEdit::Password);
    widgets::focusOnLabelClick(fields.lblUser, fields.txtUser);
    widgets::focusOnLabelClick(fields.lblPswd, fields.txtPswd);
    return fields;
}

void loginMessage(const QString& text, platform::MessageIcon icon)
{
    platform::Prompts::message(text, QStringLiteral("Login"), icon);
}

bool loginHolds(SecurityStore& store, QLineEdit* txtUser, QLineEdit* txtPswd)
{
    const auto user = store.userByLoginName(txtUser->text());
    if (!user) {
        loginMessage(QStringLiteral("User does not exist."), platform::MessageIcon::Exclamation);
        txtUser->clear();
        txtPswd->clear();
        // Does nothing where the user box is fixed.
        txtUser->setFocus();
        return false;
    }
    // Checked against the stored form, never by comparing plain texts. On a mismatch the user name
    // stays, so only the password has to be typed again.
    if (!checkPassword(user->storedPassword, txtPswd->text())) {
        loginMessage(QStringLiteral("Password is incorrect."), platform::MessageIcon::Exclamation);
        txtPswd->clear();
        txtPswd->setFocus();
        return false;
    }
    return true;
}

}  // namespace security

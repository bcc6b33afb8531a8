#pragma once

#include "platform/prompts/prompts.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace security {

class SecurityStore;

// The user name and password rows of the login dialogs.
struct LoginFields {
    QLabel* lblUser = nullptr;
    QLineEdit* txtUser = nullptr;
    QLabel* lblPswd = nullptr;
    QLineEdit* txtPswd = nullptr;
};

// Places the two rows with the user box at `top` and the password box 480
// twips below it; both boxes are `boxWidth` twips wide. Each label's access
// key and a click on it give its box the focus.
LoginFields addLoginFields(QWidget* parent, int top, int boxWidth);

// A message under the "Login" caption.
void loginMessage(const QString& text, platform::MessageIcon icon);

// Whether the typed user exists and the password is his. On an unknown user
// both boxes are emptied, on a wrong password the password box, each with
// its message. Throws core::Error when the store cannot be read.
bool loginHolds(SecurityStore& store, QLineEdit* txtUser, QLineEdit* txtPswd);

}  // namespace security

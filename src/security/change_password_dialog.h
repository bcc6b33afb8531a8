#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace security {

class SecurityStore;

// frmChangePassword: replaces a user's password in the store after the old
// one is given; an old scrambled entry becomes a hash here.
class ChangePasswordDialog : public QDialog {
    Q_OBJECT

public:
    ChangePasswordDialog(const QString& storeConnectionString, const QString& userId,
                         QWidget* parent = nullptr);
    ~ChangePasswordDialog() override;

private:
    void changePassword();
    void warn(const QString& text);

    std::unique_ptr<SecurityStore> store_;
    QLineEdit* txtUserID_ = nullptr;
    QLineEdit* txtOldPswd_ = nullptr;
    QLineEdit* txtPswdV_ = nullptr;
    QLineEdit* txtPswd_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
};

}  // namespace security

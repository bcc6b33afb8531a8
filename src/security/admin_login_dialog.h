#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;

namespace security {

class Security;
class SecurityStore;

// frmAdminLogin: checks the password of the built-in account "KESTRIX";
// its only outcome is Security::loginSucceed().
class AdminLoginDialog : public QDialog {
    Q_OBJECT

public:
    explicit AdminLoginDialog(Security& security, QWidget* parent = nullptr);
    ~AdminLoginDialog() override;

private:
    void confirm();

    Security& security_;
    std::unique_ptr<SecurityStore> store_;
    QLineEdit* txtUser_ = nullptr;
    QLineEdit* txtPswd_ = nullptr;
};

}  // namespace security

#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace security {

class Security;
class SecurityStore;

// frmLogin: user name, password and company profile. On success it fills
// the Security object with the user, the profile and its connection string.
// Remembers the last user, profile and options state per user.
class LoginDialog : public QDialog {
    Q_OBJECT

public:
    // Lists the profiles of `store`, or of the security's store opened anew
    // when none is given.
    explicit LoginDialog(Security& security, std::unique_ptr<SecurityStore> store = nullptr,
                         QWidget* parent = nullptr);
    ~LoginDialog() override;

    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildWidgets();
    void loadProfiles();
    void selectRememberedProfile();
    void toggleOptions();
    void placeCompanyRow(int buttonsTop, int companyTop, int height);
    void logon();
    void changePassword();
    void rememberChoices();

    Security& security_;
    std::unique_ptr<SecurityStore> store_;
    QStringList profileIds_;
    bool remembered_ = false;

    QLineEdit* txtUser_ = nullptr;
    QLineEdit* txtPswd_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QComboBox* cboCompany_ = nullptr;
    QPushButton* cmdChangePassword_ = nullptr;
    QPushButton* cmdOptions_ = nullptr;
    QLabel* lblCompany_ = nullptr;
};

}  // namespace security

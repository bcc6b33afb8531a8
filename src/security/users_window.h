#pragma once

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace security {

class Security;
class SecurityStore;
struct StoreUser;

// frmUsers: adds users to the store, changes a user's name and password,
// deletes users; one user at a time, chosen by typing the id.
class UsersWindow : public QWidget {
    Q_OBJECT

public:
    explicit UsersWindow(Security& security, QWidget* parent = nullptr);
    ~UsersWindow() override;

private:
    void buildWidgets();
    // Empties the id box when it names the "KESTRIX" entry and the logged-in
    // user is not that account; answers whether it did.
    bool guardKestrixEntry();
    void idBoxLeft();
    std::optional<StoreUser> findUser();
    void save();
    void deleteUser();
    void reportStoreFailure(const QString& description);

    Security& security_;
    std::unique_ptr<SecurityStore> store_;

    QLineEdit* txtUserID_ = nullptr;
    QLineEdit* txtUserName_ = nullptr;
    QLineEdit* txtPswd_ = nullptr;
    QLineEdit* txtPswdV_ = nullptr;
    QCheckBox* chkIsAdmin_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QAction* mnuDelete_ = nullptr;
};

}  // namespace security

#pragma once

#include <QDialog>

#include <memory>

class QPushButton;
class QTreeWidget;

namespace security {

class Security;
class SecurityStore;

// frmDatabases ("Database Setup"): every company profile of the store, with
// New and Edit through the profile editor and Delete here.
class ProfilesDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProfilesDialog(Security& security, QWidget* parent = nullptr);
    ~ProfilesDialog() override;

    void refreshList();

private:
    void buildWidgets();
    QString chosenId() const;
    void newProfile();
    void editProfile();
    void deleteProfile();
    void reportStoreFailure(const QString& description);

    Security& security_;
    std::unique_ptr<SecurityStore> store_;
    QTreeWidget* lstDatabases_ = nullptr;
    QPushButton* cmdEdit_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
};

}  // namespace security

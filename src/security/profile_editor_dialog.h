#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

namespace security {

class Security;
class SecurityStore;

// frmDbSetup: adds a company profile or edits one; a profile is saved only
// after a test connection with its new connection string opens.
class ProfileEditorDialog : public QDialog {
    Q_OBJECT

public:
    explicit ProfileEditorDialog(Security& security, QWidget* parent = nullptr);
    ~ProfileEditorDialog() override;

    // An empty form for a new profile.
    void startNew();
    // The stored profile, with its id box disabled.
    void startEdit(const QString& databaseId);

private:
    void buildWidgets();
    void typeChosen(int position);
    bool validateEntries();
    bool idIsTaken();
    void warnDuplicate();
    QString cnString() const;
    void save();

    Security& security_;
    std::unique_ptr<SecurityStore> store_;

    QLineEdit* txtDatabaseID_ = nullptr;
    QComboBox* cboDatabaseType_ = nullptr;
    QLineEdit* txtDescription_ = nullptr;
    QLabel* serverLabel_ = nullptr;
    QLineEdit* txtServerName_ = nullptr;
    QLabel* portLabel_ = nullptr;
    QLineEdit* txtPort_ = nullptr;
    QLabel* loginLabel_ = nullptr;
    QLineEdit* txtLoginID_ = nullptr;
    QLabel* passwordLabel_ = nullptr;
    QLineEdit* txtPassword_ = nullptr;
    QLineEdit* txtDatabase_ = nullptr;
};

}  // namespace security

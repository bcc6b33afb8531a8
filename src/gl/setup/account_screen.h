#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace core {
class AccountCode;
}

namespace gl {

struct Account;

// The chart of accounts (ctlGLAMF): accounts keyed by their three code parts.
class AccountScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit AccountScreen(QWidget* parent = nullptr);

    Q_INVOKABLE void SegVal(const QString& seg1, const QString& seg2);
    Q_INVOKABLE void SetKey(const QString& key) { key_ = key; }
    // "01-001-0001": fills the three boxes and loads the account.
    Q_INVOKABLE void GetData(const QString& value);

    QLabel* lblSeg1ID;
    QLineEdit* txtSeg1ID;
    QPushButton* cmdFind;
    QLineEdit* txtseg1name;
    QLabel* lblSeg2ID;
    QLineEdit* txtSeg2ID;
    QPushButton* cmdFind1;
    QLineEdit* txtseg2name;
    QTabWidget* SSTab1;
    QLineEdit* txtSeg3ID;
    QPushButton* cmdFindAcc;
    QLineEdit* txtAccountID;
    QLineEdit* txtAccountName;
    QComboBox* cboFamily;
    QComboBox* cboSLType;
    QCheckBox* chkSubLedger;
    QCheckBox* chkInactive;
    QCheckBox* chkLocOnly;
    QGroupBox* frameLoc;
    QLineEdit* txtLocID;
    QPushButton* cmdFindLoc;
    QLineEdit* txtLocName;
    QLineEdit* txtOptFld;
    QPushButton* cmdFindOpt;
    QLineEdit* txtOptName;

    // The account code once its three parts are typed.
    widgets::SetupKey key() const override;

protected:
    bool keyLeft() override;
    bool showRow(const widgets::SetupKey& key) override;
    bool saveAllowed(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;
    // After a save the focus goes back to the segment-1 box.
    void rowSaved() override;
    // Tells that the account is gone instead of asking.
    bool hasRow(const widgets::SetupKey& key) override;
    void removeRow(const widgets::SetupKey& key) override;
    // The deleted account stays on the screen with both buttons: Save adds it back.
    void rowRemoved() override {}
    // Delete's failures are titled "Delete".
    void reportFailure(const core::Error& error, const QString& procedure) override;

private:
    QWidget* accountPage();
    QWidget* locationPage();
    QWidget* optionalPage();
    // Puts the three parts of the code into their boxes.
    void showCode(const core::AccountCode& code);
    bool loadSegmentOne(bool withMessage);
    bool loadSegmentTwo();
    void loadAccount();
    void showAccount(const Account& account);
    bool checkLocation();
    bool checkOptionalCode();
    Account screenAccount() const;
    void findSegmentOne();
    void findSegmentTwo();
    void findAccount();
    void findLocation();
    void findOptionalCode();

    finder::Finder finder_;
    QString key_;
};

}  // namespace gl

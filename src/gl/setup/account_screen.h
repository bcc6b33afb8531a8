#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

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
class AccountScreen : public widgets::ModuleControl {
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
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* accountPage();
    QWidget* locationPage();
    QWidget* optionalPage();
    // Puts the three parts of the code into their boxes.
    void showCode(const core::AccountCode& code);
    bool loadSegmentOne(bool withMessage);
    bool loadSegmentTwo();
    bool loadNumber();
    void loadAccount();
    void showAccount(const Account& account);
    bool checkLocation();
    bool checkOptionalCode();
    Account screenAccount() const;
    void save();
    void remove();
    void findSegmentOne();
    void findSegmentTwo();
    void findAccount();
    void findLocation();
    void findOptionalCode();

    widgets::FieldValidator validator_;
    finder::Finder finder_;
    QString key_;
};

}  // namespace gl

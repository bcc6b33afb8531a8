/*
 * Declares a form whose private checks run as the user leaves a box, filling in names and setting
 * the state that save and remove later rely on.
 */
#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pos {

// The payment modes of each location (ctlRECTYP).
class PaymentModeScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit PaymentModeScreen(QWidget* parent = nullptr);

    QLineEdit* txtLocID;
    QLineEdit* txtLocName;
    QLineEdit* txtPayModeID;
    QLineEdit* txtDescp;
    QLineEdit* txtAccountID;
    QLineEdit* txtAccName;
    QLineEdit* txtSubAccID;
    QPushButton* cmdSLFind;
    QLineEdit* txtSubAccName;
    QComboBox* cboModeType;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

private:
    bool checkLocation();
    bool checkMode();
    bool checkAccount();
    bool checkSubAccount();
    void enableSubAccount(bool needed);
    void save();
    void remove();
    void disableButtons();

    // Whether the account last found has a sub ledger. enableSubAccount sets it; checkMode then
    // looks the sub account up and save insists on one.
    bool needsSubAccount_ = false;
    widgets::FieldValidator validator_;
    finder::Finder finder_;
};

}  // namespace pos

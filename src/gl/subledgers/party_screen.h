#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace widgets {
class CodeEdit;
}

namespace gl {

struct Party;

// The sub-ledger (party) accounts under their control accounts (ctlGLAMFSL).
class PartyScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit PartyScreen(QWidget* parent = nullptr);

    // Proposes the next free id under the typed control account.
    Q_INVOKABLE void CheckLastID();

    widgets::CodeEdit* txtAccountID;
    QPushButton* cmdFind;
    QLineEdit* txtAccName;
    QLineEdit* txtSubAccID;
    QPushButton* cmdSLFind;
    QLineEdit* txtSubAccName;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtPhone;
    QLineEdit* txtCity;
    QLineEdit* txtContact;
    QLineEdit* txtRegNo;
    QLineEdit* txtCredit;
    QComboBox* cboTaxClass;
    QLineEdit* txtOldSL;
    QLineEdit* txtNIC;
    QLineEdit* txtNTN;
    QComboBox* cboLedgerType;
    QLineEdit* txtHLV;
    QPushButton* cmdFindHLV;
    QLineEdit* txtHLVName;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

private:
    bool checkAccount();
    bool checkId();
    bool checkHigherLevel();
    void showParty(const Party& party);
    Party screenParty() const;
    void save();
    void remove();
    void findAccount();
    void findParty(QLineEdit* target);

    widgets::FieldValidator validator_;
    finder::Finder finder_;
    // The key of the party the boxes were loaded from: a save rewrites that
    // row, and adds any other.
    std::optional<std::pair<QString, std::int64_t>> shown_;
};

}  // namespace gl

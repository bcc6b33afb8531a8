/*
 * Declares the cost centre form on top of SetupScreen: the protected overrides do the row work for
 * a key, while the private checks tie the sub ledger box to the account box.
 */
#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/setup_screen.h"

class QLineEdit;
class QPushButton;

namespace inventory {

// A declaration is enough here because shown() only names the type as its result; code that calls
// it needs cost_centre_store.h.
struct CostCentre;

// The cost centres (ctlCostCenters): a code, a description and the account
// (with its sub-ledger account) charged for it.
class CostCentreScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit CostCentreScreen(QWidget* parent = nullptr);

    QLineEdit* txtCCID;
    QPushButton* cmdFindCC;
    QLineEdit* txtCCName;
    QLineEdit* txtAccountID;
    QPushButton* cmdFincAcc;
    QLineEdit* txtAccName;
    QLineEdit* txtSubAccID;
    QPushButton* cmdSLFind;
    QLineEdit* txtSubAccName;

protected:
    bool showRow(const widgets::SetupKey& key) override;
    bool saveAllowed(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;
    bool hasRow(const widgets::SetupKey& key) override;
    void removeRow(const widgets::SetupKey& key) override;
    void rowSaved() override;

private:
    CostCentre shown() const;
    bool validateAccount();
    bool validateSubAccount();
    void openSubLedger(bool open);

    widgets::FieldValidator checks_;
    finder::Finder finder_;
    // Follows the last account that was found; a code that is not found leaves it as it was.
    bool subLedger_ = false;
};

}  // namespace inventory

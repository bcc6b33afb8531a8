#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tax {

// The sales-tax classes "A" to "Z" (ctlSLTAX); class "A" is the company's
// standard class. No delete.
class SalesTaxScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit SalesTaxScreen(QWidget* parent = nullptr);

    QComboBox* cboTaxClass;
    QLineEdit* txtClassDesc;
    QLineEdit* txtSLRegNo;
    QLineEdit* txtTaxPer;
    QLineEdit* txtAddTaxPer;
    QLineEdit* txtRefundableAcc;
    QPushButton* cmdFindR;
    QLineEdit* txtRefundableDesc;
    QLineEdit* txtPayableAcc;
    QPushButton* cmdFindP;
    QLineEdit* txtPayableDesc;

protected:
    bool showRow(const widgets::SetupKey& key) override;
    bool saveAllowed(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;

private:
    finder::Finder finder_;
};

}  // namespace tax

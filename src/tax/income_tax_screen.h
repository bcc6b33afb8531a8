/*
 * Declares the income-tax class screen, which plugs into SetupScreen by overriding how a row is
 * shown and saved.
 */
#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace widgets {
class CodeEdit;
}

namespace tax {

// The income-tax (withholding) classes "A" to "Z" (ctlINTAX); no delete.
class IncomeTaxScreen : public widgets::SetupScreen {
    Q_OBJECT

public:
    explicit IncomeTaxScreen(QWidget* parent = nullptr);

    QComboBox* cboTaxClass;
    QLineEdit* txtClassName;
    QLineEdit* txtRate;
    widgets::CodeEdit* txtPayableAcc;
    QPushButton* cmdFind;
    QLineEdit* txtAccName;

protected:
    // Returns false when the key has no stored class.
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;

private:
    // Kept as a member, so successive account lookups share it.
    finder::Finder finder_;
};

}  // namespace tax

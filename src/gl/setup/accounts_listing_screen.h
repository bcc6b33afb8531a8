#pragma once

#include "widgets/module_control.h"

#include <memory>

class QComboBox;
class QPushButton;

namespace common {
class VReport;
}

namespace gl {

// Previews the chart of accounts or the sub-ledger listing (ctlCOARpt).
class AccountsListingScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    explicit AccountsListingScreen(QWidget* parent = nullptr);
    ~AccountsListingScreen() override;

    QComboBox* cboRpt;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

    // The wrapper of the last print, kept for the next one.
    common::VReport* report() const { return report_.get(); }

private:
    void print();

    std::unique_ptr<common::VReport> report_;
};

}  // namespace gl

#pragma once

#include "common/report_wrapper/report_launcher.h"
#include "finder/lookup.h"
#include "widgets/report_dialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace widgets {
class CodeEdit;
class DatePicker;
}  // namespace widgets

namespace gl {

// The accounts ageing (ctlGLAGRpt): the balances of a range of accounts
// and parties as of a date, spread over four periods and the rest, for
// debtors or creditors ("GLAG.rpt", or "GLAG1.rpt" one line per account).
// Enter moves to the next field. One wrapper serves every print.
class AgeingDialog : public widgets::ReportDialog {
    Q_OBJECT

public:
    explicit AgeingDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpToDate;
    std::array<widgets::CodeEdit*, 2> txtAccountID;
    std::array<QPushButton*, 2> cmdFind;
    std::array<QLineEdit*, 2> txtSubAccID;
    std::array<QPushButton*, 2> cmdFindDoc;
    QLineEdit* txtDescp;
    std::array<QLineEdit*, 4> txtA1;
    QLineEdit* txtLast;
    QComboBox* cboAccType;
    QCheckBox* chkHLV;
    QPushButton* cmdPrint;

    common::ReportLauncher& launcher() { return launcher_; }
    // Throws core::Error when a sub-ledger or period box is not a whole
    // 32-bit number.
    common::ReportLaunch printLaunch() const;
    // The sub-ledger lookup beside box `index`: the parties of the From account.
    finder::Lookup partyLookup(int index) const;

protected:
    void setUp() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void findAccount(int index);
    void findParty(int index);

    finder::Finder finder_;
    common::ReportLauncher launcher_{common::ReportLauncher::Wrapper::Kept};
};

}  // namespace gl

#pragma once

#include "common/report_wrapper/report_launcher.h"
#include "finder/lookup.h"
#include "widgets/report_dialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class CodeEdit;
class DatePicker;
}  // namespace widgets

namespace gl {

// The sub ledgers (ctlSubLed): the lines of parties under one or two
// accounts over a date range, in five kinds ("GLSLedg.rpt" ...
// "GLSLedg4.rpt"); posted lines only unless a user with the right asks for
// the unposted ones too. Every print takes a new wrapper.
class SubLedgerDialog : public widgets::ReportDialog {
    Q_OBJECT

public:
    explicit SubLedgerDialog(QWidget* parent = nullptr);

    QComboBox* cboRpt;
    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QLabel* lblAcc1;
    QLabel* lblAcc2;
    std::array<widgets::CodeEdit*, 2> txtAccountID;
    std::array<QPushButton*, 2> cmdFind;
    QLabel* Label5;
    QLabel* Label2;
    std::array<QLineEdit*, 2> txtSubAccID;
    std::array<QPushButton*, 2> cmdFindDoc;
    QCheckBox* chkUnposted;
    QPushButton* cmdPrint;

    common::ReportLauncher& launcher() { return launcher_; }
    common::ReportLaunch printLaunch() const;
    // The sub-ledger lookup beside box `index`: the parties of the accounts
    // between the two account boxes.
    finder::Lookup partyLookup(int index) const;

protected:
    void setUp() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showKind(int position);
    void findAccount(int index);
    void findParty(int index);
    void print();

    finder::Finder finder_;
    common::ReportLauncher launcher_{common::ReportLauncher::Wrapper::NewEachPrint};
};

}  // namespace gl

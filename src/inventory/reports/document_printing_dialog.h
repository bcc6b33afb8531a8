#pragma once

#include "common/company.h"
#include "common/report_wrapper/report_launcher.h"
#include "finder/finder.h"
#include "widgets/report_dialog.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace inventory {

// Document printing (ctlPOs): one kind of document, at one location, over a
// run of numbers, through the kind's report file or one the user names.
// The choices are kept per user from one opening to the next.
class DocumentPrintingDialog : public widgets::ReportDialog {
    Q_OBJECT

public:
    explicit DocumentPrintingDialog(QWidget* parent = nullptr);
    ~DocumentPrintingDialog() override;

    QComboBox* cboRpt;
    QLineEdit* txtLocID;
    QPushButton* cmdFindLoc;
    std::array<QLineEdit*, 2> txtDocNo;
    std::array<QPushButton*, 2> cmdFindDoc;
    QLineEdit* txtRpt;
    QPushButton* cmdPrint;

    common::ReportLauncher& launcher() { return launcher_; }
    // Throws core::Error when a box does not convert or the name is no plain file name.
    common::ReportLaunch printLaunch() const;

protected:
    void setUp() override;

private:
    void kindSelected(int index);
    void findLocation();
    void findDocument(int index);
    void restoreChoices();
    void storeChoices() const;

    common::Company company_;
    common::ReportLauncher launcher_{common::ReportLauncher::Wrapper::NewEachPrint};
};

}  // namespace inventory

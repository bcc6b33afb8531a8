#pragma once

#include "common/company.h"
#include "common/report_wrapper/report_launcher.h"
#include "finder/finder.h"
#include "widgets/report_dialog.h"

#include <QStringList>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gl {

// Prints the vouchers of one book, configuration and month over a range of
// document numbers (ctlGLVch), through "GLVCH.rpt" and one kept wrapper.
class VoucherPrintingDialog : public widgets::ReportDialog {
    Q_OBJECT

public:
    explicit VoucherPrintingDialog(QWidget* parent = nullptr);

    QComboBox* cboBookID;
    QComboBox* cboYear;
    QComboBox* cboMonth;
    QLineEdit* txtConfigID;
    QPushButton* cmdFind;
    std::array<QLineEdit*, 2> txtDoc;
    std::array<QPushButton*, 2> cmdFindDoc;
    QPushButton* cmdPrint;

    common::ReportLauncher& launcher() { return launcher_; }
    // Throws core::Error when the year is not a number (no year listed).
    common::ReportLaunch printLaunch() const;

protected:
    void setUp() override;

private:
    QString bookId() const;
    int month() const { return cboMonth->currentIndex() + 1; }
    void bookChosen();
    void findConfiguration();
    void findDocument(int index);
    void print();

    QStringList bookIds_;
    common::Company company_;
    finder::Finder finder_;
    common::ReportLauncher launcher_{common::ReportLauncher::Wrapper::Kept};
};

}  // namespace gl

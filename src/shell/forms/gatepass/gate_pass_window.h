#pragma once

#include "shell/forms/reportwindow/report_window.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace widgets {
class CodeEdit;
class DatePicker;
}

namespace shell::forms {

// "Gate Pass Report": the lines of the inward or outward gate passes of a
// period and item range, outward ones by kind and return status.
class GatePassWindow : public ReportWindow {
    Q_OBJECT

public:
    explicit GatePassWindow(CompanySession& session, QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    std::array<widgets::CodeEdit*, 2> txtItemID{};
    std::array<QPushButton*, 2> cmdFindItem{};
    QLineEdit* txtDescp;
    QComboBox* cboRptType;
    QComboBox* cboGPType;
    QComboBox* cboStatus;

protected:
    common::ReportLaunch printLaunch() const override;

private:
    void findItem(widgets::CodeEdit* box);
};

}  // namespace shell::forms

#pragma once

#include "shell/forms/reportwindow/report_window.h"

namespace widgets {
class DatePicker;
}

namespace shell::forms {

// "Customer Promises Report": the promises due in a period, with what was
// paid against them.
class PromiseReportWindow : public ReportWindow {
    Q_OBJECT

public:
    explicit PromiseReportWindow(CompanySession& session, QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;

protected:
    // Brings the promises' status up to date first.
    void prepare(db::Connection& connection) override;
    common::ReportLaunch printLaunch() const override;
};

}  // namespace shell::forms

#pragma once

#include "shell/forms/reportwindow/report_window.h"

class QLineEdit;

namespace widgets {
class DatePicker;
}

namespace shell::forms {

// "Empty Items Stock": the items out of stock at the to date that moved in
// the period, over every item and location.
class EmptyStockWindow : public ReportWindow {
    Q_OBJECT

public:
    explicit EmptyStockWindow(CompanySession& session, QWidget* parent = nullptr);

    widgets::DatePicker* FromDate;
    widgets::DatePicker* ToDate;
    QLineEdit* txtDescp;

protected:
    common::ReportLaunch printLaunch() const override;
};

}  // namespace shell::forms

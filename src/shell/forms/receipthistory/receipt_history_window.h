#pragma once

#include "shell/forms/reportwindow/report_window.h"

class QLineEdit;

namespace widgets {
class DatePicker;
}

namespace shell::forms {

// "Receipt History": the purchases of a period whose item and supplier
// names contain the typed texts.
class ReceiptHistoryWindow : public ReportWindow {
    Q_OBJECT

public:
    explicit ReceiptHistoryWindow(CompanySession& session, QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QLineEdit* txtItem;
    QLineEdit* txtParty;

protected:
    common::ReportLaunch printLaunch() const override;
};

}  // namespace shell::forms

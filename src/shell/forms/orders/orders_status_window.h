#pragma once

#include "shell/forms/reportwindow/report_window.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace widgets {
class DatePicker;
}

namespace shell::forms {

// "Orders Status": the purchase or sales orders of a period, location
// range and document range, in one of four reports.
class OrdersStatusWindow : public ReportWindow {
    Q_OBJECT

public:
    explicit OrdersStatusWindow(CompanySession& session, QWidget* parent = nullptr);

    QComboBox* cboStatus;
    widgets::DatePicker* FromDate;
    widgets::DatePicker* ToDate;
    QLineEdit* FromLoc;
    QLineEdit* ToLoc;
    std::array<QPushButton*, 2> cmdFindLoc{};
    std::array<QLineEdit*, 2> txtDocNo{};
    std::array<QPushButton*, 2> cmdFindDoc{};

protected:
    common::ReportLaunch printLaunch() const override;
    void showPrintFailure(const core::Error& error) const override;

private:
    void setUp();
    void findLocation(QLineEdit* box);
    void findDocument(int element);
};

}  // namespace shell::forms

#pragma once

#include <QWidget>

#include <memory>

namespace common {
class VReport;
}

namespace widgets {
class DatePicker;
}

namespace shell {

class CompanySession;

namespace forms {

// "Customer Promises Report": the promises due in a period, with what was
// paid against them.
class PromiseReportWindow : public QWidget {
    Q_OBJECT

public:
    explicit PromiseReportWindow(CompanySession& session, QWidget* parent = nullptr);
    ~PromiseReportWindow() override;

private:
    void print();

    CompanySession& session_;
    widgets::DatePicker* dtpFromDate_;
    widgets::DatePicker* dtpToDate_;
    std::unique_ptr<common::VReport> report_;
};

}  // namespace forms

}  // namespace shell

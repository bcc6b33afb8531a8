#pragma once

#include <QWidget>

class QPushButton;

namespace shell {
class CompanySession;
}

namespace shell::forms {

// frmFR, "Financial Reporter": opens the financial reports add-in in the
// desktop's spreadsheet program with the open company's connection.
class FinancialReporterWindow : public QWidget {
    Q_OBJECT

public:
    explicit FinancialReporterWindow(CompanySession& session, QWidget* parent = nullptr);

    QPushButton* cmdOpen;
    QPushButton* cmdClose;

private:
    CompanySession& session_;
};

}  // namespace shell::forms

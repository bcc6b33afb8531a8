#pragma once

#include <QWidget>

namespace shell {
class CompanySession;
}

namespace shell::transfer {

// frmYearEnd, "Year End": runs sp_YearEnd on the company connection; a
// failure shows its error and the window stays open.
class YearEndWindow : public QWidget {
    Q_OBJECT

public:
    explicit YearEndWindow(CompanySession& session, QWidget* parent = nullptr);

    void process();

private:
    CompanySession& session_;
};

}  // namespace shell::transfer

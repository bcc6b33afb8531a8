#pragma once

#include <QWidget>

class QProgressBar;

namespace shell {
class CompanySession;
}

namespace shell::transfer {

// frmFixInstl, "Fix Installments Utility": the instalment repair with its
// progress; a failure shows its error after the change log's trigger is
// back, and the window stays open.
class FixInstallmentsWindow : public QWidget {
    Q_OBJECT

public:
    explicit FixInstallmentsWindow(CompanySession& session, QWidget* parent = nullptr);

    void process();

private:
    CompanySession& session_;
    QProgressBar* progress_;
};

}  // namespace shell::transfer

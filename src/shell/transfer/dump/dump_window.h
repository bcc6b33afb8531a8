#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace shell {
class CompanySession;
}

namespace shell::transfer {

// frmdump, "Dump Data": every user table to a text file in the chosen
// folder, packed into its "Dump.Zip". Close during a dump stops it after
// the current row, packing what was written.
class DumpWindow : public QWidget {
    Q_OBJECT

public:
    explicit DumpWindow(CompanySession& session, QWidget* parent = nullptr);

    void browse();
    void dump();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CompanySession& session_;
    QLineEdit* txtFolder_;
    QLabel* lblStatus_;
    QProgressBar* pbarMain_;
    QProgressBar* pBar_;
    QPushButton* cmdExp_;
    QPushButton* cmdBr_;
    bool stopped_ = false;
    bool running_ = false;
};

}  // namespace shell::transfer

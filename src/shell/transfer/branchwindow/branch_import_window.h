#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace db {
class Connection;
}

namespace shell {
class CompanySession;
}

namespace shell::transfer {

// frmImportPOS, "Import POS data": a branch till's zip of one day's sales
// staged and written as one sale document, on a connection of the window's own.
class BranchImportWindow : public QWidget {
    Q_OBJECT

public:
    explicit BranchImportWindow(CompanySession& session, QWidget* parent = nullptr);
    ~BranchImportWindow() override;

    void browse();
    void importSales();
    // The folder the zip is unpacked into ("SalesData" in the user's data folder).
    void setSalesFolder(const QString& folder) { salesFolder_ = folder; }

private:
    void zipChosen();
    db::Connection& connection();

    CompanySession& session_;
    std::unique_ptr<db::Connection> connection_;
    QString salesFolder_;
    QLineEdit* txtZipFile_;
    QLineEdit* txtLocID_;
    QLineEdit* txtDate1_;
    QLineEdit* txtDate2_;
    QProgressBar* pBar_;
    QLabel* lblStatus_;
    QPushButton* cmdBrowse_;
    QPushButton* cmdImport_;
    bool running_ = false;
};

}  // namespace shell::transfer

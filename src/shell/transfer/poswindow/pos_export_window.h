#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;

namespace shell {
class CompanySession;
}

namespace shell::transfer {

class PosStatusWindow;

// frmExportPOS, "Export to POS": the branch file set of one price list into
// an export folder, packed into its "Send.Zip". The choices are remembered
// (section InitialValues) and the folders kept in "SendFolders.fld" when
// the window closes.
class PosExportWindow : public QWidget {
    Q_OBJECT

public:
    explicit PosExportWindow(CompanySession& session, QWidget* parent = nullptr);

    void browse();
    void exportSet();
    // "SendFolders.fld" in the user's data folder, and that folder.
    static QString foldersFile();
    static QString dataFolder();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadInitialValues();

    CompanySession& session_;
    QStringList priceLists_;
    QStringList folders_;
    QTabWidget* SSTab1_;
    QComboBox* cboPriceList_;
    QCheckBox* fromDateUsed_;
    QDateEdit* FromDate_;
    QCheckBox* chkOpt_;
    QCheckBox* chkLoc_;
    QCheckBox* chkDisc_;
    QCheckBox* chkMOP_;
    QCheckBox* chkPic_;
    QLineEdit* txtFLoc_;
    QLineEdit* txtTLoc_;
    QLineEdit* txtFItem_;
    QLineEdit* txtTItem_;
    QComboBox* cboFolder_;
    QWidget* cmdExport_;
    PosStatusWindow* status_ = nullptr;
    bool running_ = false;
};

}  // namespace shell::transfer

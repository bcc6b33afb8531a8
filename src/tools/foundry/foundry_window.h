/*
 * Declares the modal-style dialog that gathers a new company's details over a stack of pages and
 * hands them out as two value structs, CompanyProfileFields and CompanySetup. These are the same
 * two structs writeSetupRows takes, so the widgets stay private to the dialog. The creation object
 * and the script path come in through the constructor, and the dialog holds its own company
 * connection beside them.
 */
#pragma once

#include "tools/foundry/company_creation.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedWidget;

namespace db {
class Connection;
}

namespace foundry {

// frmSetup, the five-page company creation wizard. Everything it writes
// goes through CompanyCreation and DatabaseCreation.
class FoundryWindow : public QDialog {
    Q_OBJECT

public:
    // Both arguments are taken by value and kept as members, so main can pass temporaries.
    FoundryWindow(CompanyCreation creation, QString scriptPath, QWidget* parent = nullptr);
    // Declared here because company_ points to a type this header only forward-declares: the body
    // has to be where db::Connection is complete, or deleting it does not compile.
    ~FoundryWindow() override;

    int page() const;
    CompanyProfileFields profileFields() const;
    CompanySetup setupFields() const;

private:
    void buildPages();
    QWidget* adminPage();
    QWidget* databasePage();
    QWidget* companyPage();
    QWidget* inventoryPage();
    QWidget* pointOfSalePage();
    void showWizardStep(int page);
    void next();
    void previous();
    bool checkAdminLogin();
    bool openCompanyDatabase();
    void createDatabase();
    void finishSetup();
    void descriptionChanged(const QString& description);
    void databaseTypeChosen(int type);

    CompanyCreation creation_;
    QString scriptPath_;
    // Null at first and owned by the dialog alone; replacing it destroys the earlier connection,
    // so no reference to that one may be kept.
    std::unique_ptr<db::Connection> company_;
    bool creating_ = false;

    // The widget pointers from here down own nothing and start null, so a page's widgets must be
    // built before its fields are read.
    QLabel* lblCap1_ = nullptr;
    QLabel* lblCap2_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QPushButton* cmdPrev_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdClose_ = nullptr;

    QLineEdit* ssAdmin_ = nullptr;

    QLineEdit* txtDatabaseID_ = nullptr;
    QComboBox* cboDatabaseType_ = nullptr;
    QLineEdit* txtDescription_ = nullptr;
    QLineEdit* txtServerName_ = nullptr;
    QLineEdit* txtPort_ = nullptr;
    QLineEdit* txtLoginID_ = nullptr;
    QLineEdit* txtPassword_ = nullptr;
    QLineEdit* txtDatabase_ = nullptr;
    QPushButton* cmdCreate_ = nullptr;
    QProgressBar* pBar_ = nullptr;

    QDateEdit* dtpFrom_ = nullptr;
    QDateEdit* dtpTo_ = nullptr;
    QLineEdit* txtSeg1Name_ = nullptr;
    QLineEdit* txtSeg2Name_ = nullptr;
    QLineEdit* txtClassID_ = nullptr;
    QLineEdit* txtReg_ = nullptr;
    QLineEdit* txtPer_ = nullptr;
    QLineEdit* txtLocID_ = nullptr;
    QLineEdit* txtLocName_ = nullptr;
    QCheckBox* chkSURec_ = nullptr;

    QLineEdit* txtSegment1Name_ = nullptr;
    QLineEdit* txtSegment2Name_ = nullptr;
    QLineEdit* txtSegment3Name_ = nullptr;
    QCheckBox* chkNegIC_ = nullptr;
    QCheckBox* chkSrNo_ = nullptr;
    QCheckBox* chkAllowLocID_ = nullptr;
    QCheckBox* chkCDateOnly_ = nullptr;
    QRadioButton* optSalesInventory_ = nullptr;
    QRadioButton* optSalesCollection_ = nullptr;
    QComboBox* cboCostMethod_ = nullptr;

    QRadioButton* optStaxIncluded_ = nullptr;
    QRadioButton* optStaxExcluded_ = nullptr;
    QLineEdit* txtInvCopies_ = nullptr;
    QScrollBar* vscInv_ = nullptr;
    QLineEdit* txtPaymCopies_ = nullptr;
    QScrollBar* vscPaym_ = nullptr;
    QProgressBar* pBar2_ = nullptr;
};

}  // namespace foundry

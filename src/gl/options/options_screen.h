/*
 * Declares the form that edits the company options record on three tabs. The public widget
 * pointers are assigned by the constructor and the page functions it calls, and have no value
 * before that. The two string properties only reach the screen when setUp copies them into their
 * boxes.
 */
#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace widgets {
class DatePicker;
}

namespace gl {

// The company record and options (ctlOptions). A save closes the window.
class OptionsScreen : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(QString CompanyID MEMBER companyId_)
    Q_PROPERTY(QString CompanayName MEMBER companyName_)

public:
    explicit OptionsScreen(QWidget* parent = nullptr);

    QTabWidget* tabs;
    QLineEdit* txtCompanyID;
    QLineEdit* txtCompanyName;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtPhone;
    QLineEdit* txtFax;
    QLineEdit* txtEmail;
    widgets::DatePicker* dtpFiscalStartDate;
    widgets::DatePicker* dtpFiscalEndDate;
    QLineEdit* txtDBID;
    QLineEdit* txtSeg1Name;
    QLineEdit* txtSeg2Name;
    std::array<QLineEdit*, 6> txtSign;
    QLineEdit* txtClosingAcc;
    QPushButton* cmdFindClAcc;
    // Written by the lookup alone; setUp does not fill it.
    QLineEdit* txtClDesc;
    QCheckBox* chkSaveOnCommit;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

protected:
    void setUp() override;

private:
    QWidget* companyPage();
    QWidget* fiscalPage();
    QWidget* otherPage();
    bool tidyDatabaseId();
    void save();
    void findClosingAccount();

    widgets::FieldValidator validator_;
    finder::Finder finder_;
    // A write to the property changes just this string, so it has to be set before setUp runs to
    // be shown. The same holds for the name below.
    QString companyId_;
    QString companyName_;
};

}  // namespace gl

/*
 * Declares a window whose widgets hold the fields of one claim and exchange them as a Claim value:
 * showClaim takes one in to be shown and shownClaim gives one back. Claim and the widget classes
 * are only forward-declared here, so a source file that calls or defines shownClaim needs the full
 * definition of Claim.
 */
#pragma once

#include "finder/finder.h"
#include "widgets/field_validator.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace widgets {
class DatePicker;
}

namespace shell {

class CompanySession;

namespace forms {

struct Claim;

// "Customer Claims & Repairs": head office answers a branch's claim and
// completes it.
class ClaimsWindow : public QWidget {
    Q_OBJECT

public:
    explicit ClaimsWindow(CompanySession& session, QWidget* parent = nullptr);

private:
    QLineEdit* box(const char* name, int maxLength = 0);
    void findDocument();
    void loadClaim();
    void showClaim(const Claim& claim);
    Claim shownClaim() const;
    void save();
    void complete();

    // Held by reference, so the session must outlive the window.
    CompanySession& session_;
    finder::Finder finder_;
    widgets::FieldValidator validator_;
    QTabWidget* SSTab1_;
    QLineEdit* txtLocID_;
    QLineEdit* txtLocName_;
    QLineEdit* txtDocNo_;
    QComboBox* cboAction_;
    QLineEdit* txtHoRemarks_;
    widgets::DatePicker* txtAproxDate_;
    QLineEdit* txtDocDate_;
    QComboBox* cboTitle_;
    QLineEdit* txtCustName_;
    QLineEdit* txtContact_;
    QLineEdit* txtBillNo_;
    QComboBox* cboType_;
    QLineEdit* txtCustRemarks_;
    QLineEdit* txtMgrRemarks_;
    QPushButton* cmdSave_;
    QPushButton* cmdComplete_;
};

}  // namespace forms

}  // namespace shell

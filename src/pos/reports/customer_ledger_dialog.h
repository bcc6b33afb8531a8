#pragma once

#include "pos/reports/customer_ledger_checks.h"
#include "pos/reports/pos_report_dialog.h"
#include "widgets/field_validator.h"

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace widgets {
class DatePicker;
}

namespace pos {

// The customer reports of a location and transaction type (ctlCustLedg):
// the ledger of the type's customer accounts, the balances as of a day,
// and the discounts and transfers of the sale adjustments. The type check
// on leaving the type box keeps the type's accounts for the ledger; a
// change of the location or type box forgets them. One wrapper serves
// every print.
class CustomerLedgerDialog : public PosReportDialog {
    Q_OBJECT

public:
    explicit CustomerLedgerDialog(QWidget* parent = nullptr);

    QComboBox* cboRpt;
    QLabel* lblFromdate;
    widgets::DatePicker* dtpFromDate;
    QLabel* lblToDate;
    widgets::DatePicker* dtpToDate;
    QLabel* lblFromLoc;
    QLineEdit* txtCustLocID;
    QLineEdit* txtCustLocName;
    QLabel* lblToLoc;
    QLineEdit* txtLocIDTo;
    QLineEdit* txtToCustName;
    std::array<QPushButton*, 2> cmdCustLocID;
    QLabel* lblFromTr;
    QLineEdit* txtTypeID;
    QLineEdit* txtTypeDes;
    QPushButton* cmdFindType;
    QLabel* lblToTran;
    QLineEdit* txtTypeID2;
    QPushButton* Command1;
    QLineEdit* txtSubAccID1;
    QLineEdit* txtSubAccID2;
    std::array<QPushButton*, 2> cmdFindDoc;
    QLineEdit* txtCustName;

    // Reached by name, as the control's interface lists them.
    Q_INVOKABLE void PrintDetail();
    Q_INVOKABLE void PrintSummary();
    Q_INVOKABLE void PrintDisc();
    Q_INVOKABLE void PrintTransfer();

    // What each print hands the wrapper; they throw core::Error for a box
    // that does not convert, and the ledger for a type that fails its check.
    common::ReportLaunch detailLaunch() const;
    common::ReportLaunch summaryLaunch() const;
    common::ReportLaunch adjustmentsLaunch(const QString& reportFile) const;
    common::ReportLaunch printLaunch() const override;

    // The type's accounts while the last check stands.
    const CheckedType& checkedType() const { return checked_; }

protected:
    void setUp() override;

private:
    void showReportChoice();
    bool locationLeft();
    // The failure's own text, nothing when the check passed. Only a check
    // made by leaving the box shows the collection-setup message in a box.
    std::optional<QString> checkType(bool onLeaving) const;
    void findLocation(int element);
    void findType(QLineEdit* box);
    void findCustomer(QLineEdit* box);
    void print(const std::function<common::ReportLaunch()>& launch);

    widgets::FieldValidator validator_;
    // Set by a passing check, forgotten when either box changes; the ledger
    // print checks the type itself when nothing stands.
    // What the last type check found; empty accounts until one passes, and
    // kept when the location or type box changes afterwards.
    mutable CheckedType checked_;
};

}  // namespace pos

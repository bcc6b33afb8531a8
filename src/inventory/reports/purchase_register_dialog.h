#pragma once

#include "inventory/reports/stock_report_dialog.h"

namespace inventory {

// The purchase register and the purchase return register (ctlICRec): one
// control for both, told apart by the host window's caption at the first
// focus. The file's own selection gets the sales-tax class range appended.
class PurchaseRegisterDialog : public StockReportDialog {
    Q_OBJECT

public:
    enum Kind : std::int16_t { Receipts = 0, Returns = 1 };

    explicit PurchaseRegisterDialog(QWidget* parent = nullptr);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    std::array<widgets::CodeEdit*, 2> txtAccountID;
    std::array<QPushButton*, 2> cmdFindAcc;
    std::array<QLineEdit*, 2> txtSubAccID;
    std::array<QPushButton*, 2> cmdFindSubAcc;
    std::array<QLineEdit*, 2> txtDocNo;
    QLineEdit* txtFromSTax;
    QLineEdit* txtToSTax;

    Kind registerKind() const { return registerKind_; }
    // Exactly "PURCHASE REGISTER" is the purchase register; any other caption the return register.
    static Kind kindOfCaption(const QString& caption);

    common::ReportLaunch printLaunch() const override;

protected:
    void setUp() override;
    QString itemTable() const override { return QStringLiteral("ICITEMV"); }
    void findLocation(int index) override;

private:
    finder::Lookup headerLookup(const QString& caption, const QString& select, const QString& joins) const;
    void findAccount(int index);
    void findSubAccount(int index);

    Kind registerKind_ = Returns;
};

}  // namespace inventory

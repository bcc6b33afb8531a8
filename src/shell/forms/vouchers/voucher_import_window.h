#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;

namespace widgets {
class DatePicker;
class SheetSourcePanel;
}  // namespace widgets

namespace shell {

class CompanySession;

namespace forms {

// "Import G/L Voucher": sheet rows become general ledger vouchers by one
// of three methods, all of a run or none (database::VoucherImport).
class VoucherImportWindow : public QWidget {
    Q_OBJECT

public:
    explicit VoucherImportWindow(CompanySession& session, QWidget* parent = nullptr);

private:
    void import();

    CompanySession& session_;
    widgets::SheetSourcePanel* source_;
    QComboBox* cboMethod_;
    widgets::DatePicker* dtpDocDate_;
    QCheckBox* chkPost_;
    QProgressBar* pBar_;
    QPushButton* cmdSave_;
};

}  // namespace forms

}  // namespace shell

/*
 * Declares the dialog in which a user picks two companies and a date range, looks at the source's
 * voucher lines and writes them to the destination. Its slots share the combos, the dates and the
 * list kept by the last refresh.
 */
#pragma once

#include "tools/duplex/company_list.h"
#include "tools/duplex/voucher_copy.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace widgets {
class DatePicker;
}

namespace duplex {

// frmCopy, "Copy General Ledger data": copies vouchers of a date range from
// one company to another and renumbers the destination's.
class DuplexWindow : public QDialog {
    Q_OBJECT

public:
    explicit DuplexWindow(std::vector<CompanyEntry> companies, QWidget* parent = nullptr);
    ~DuplexWindow() override;

private:
    bool confirmCompanies();
    void copyFromSource();
    void refresh();
    void exportLines();
    void saveSelection();
    void renumber();
    void copy(const std::vector<VoucherLine>& lines);
    std::vector<VoucherLine> sourceLines();

    // Indexed by the current index of either combo, so its order must not change after
    // construction.
    std::vector<CompanyEntry> companies_;
    // Without a value until a Refresh succeeds; an empty vector means the range held no lines.
    std::optional<std::vector<VoucherLine>> selection_;
    QTabWidget* tabs_ = nullptr;
    QComboBox* cboSrc_ = nullptr;
    QComboBox* cboDes_ = nullptr;
    widgets::DatePicker* dtpFromDate_ = nullptr;
    widgets::DatePicker* dtpToDate_ = nullptr;
    QTableWidget* tdbData_ = nullptr;
    QProgressBar* pBar_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
};

}  // namespace duplex

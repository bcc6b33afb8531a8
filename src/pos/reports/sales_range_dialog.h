#pragma once

#include "pos/reports/customer_range_dialog.h"

#include <array>

namespace widgets {
class CodeEdit;
class DatePicker;
}

namespace pos {

// The ranges over the sales that the register and the analysis share:
// dates, types, customers, locations, documents and items, each box with
// its lookup, and the twelve values they send under the caller's names.
class SalesRangeDialog : public CustomerRangeDialog {
    Q_OBJECT

public:
    SalesRangeDialog(int widthTwips, int heightTwips, common::ReportLauncher::Wrapper wrapper, QWidget* parent);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    std::array<QLineEdit*, 2> txtDocNo;
    std::array<widgets::CodeEdit*, 2> txtItemID;
    std::array<QPushButton*, 2> cmdFindItem;

protected:
    // The upper type and item bounds, and the period from the fiscal year
    // start to the server's date.
    void setUpRanges();

    // The twelve values in the order the files take them: dates in
    // `dateFormat`, types and items as typed, the numbers read strictly
    // (throws core::Error when one does not convert).
    using RangeNames = std::array<const char*, 12>;
    common::VReport::Entries rangeValues(const RangeNames& names, const QString& dateFormat) const;
};

}  // namespace pos

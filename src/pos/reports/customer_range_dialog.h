#pragma once

#include "pos/reports/pos_report_dialog.h"

#include <array>

class QGridLayout;

namespace pos {

// The ranges of sale types, customers and locations, each box with its
// lookup: types and locations that have sales, the customers of the sales
// in the typed type range.
class CustomerRangeDialog : public PosReportDialog {
    Q_OBJECT

public:
    CustomerRangeDialog(int widthTwips, int heightTwips, common::ReportLauncher::Wrapper wrapper, QWidget* parent);

    std::array<QLineEdit*, 2> txtTypeID;
    std::array<QPushButton*, 2> cmdTypeID;
    std::array<QLineEdit*, 2> txtSubAccID;
    std::array<QPushButton*, 2> cmdFindSubAcc;
    std::array<QLineEdit*, 2> txtLocID;
    std::array<QPushButton*, 2> cmdFindLoc;

protected:
    // A range box holding `text`; `maxLength` 0 leaves it unbounded.
    QLineEdit* rangeBox(const QString& text, int maxLength);

    // A caption, its box and the box's lookup button from `column` on.
    void placeRow(QGridLayout* layout, int row, int column, const char* caption, QWidget* box,
                  QWidget* button = nullptr);
};

}  // namespace pos

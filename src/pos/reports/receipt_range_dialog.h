#pragma once

#include "pos/reports/pos_report_dialog.h"

#include <QVariant>

#include <array>

class QComboBox;
class QGridLayout;

namespace widgets {
class DatePicker;
}

namespace pos {

// What the two payment receipt screens share: the dates, the completing
// user and payment mode lists and the location range with its lookups.
class ReceiptRangeDialog : public PosReportDialog {
    Q_OBJECT

public:
    ReceiptRangeDialog(int widthTwips, int heightTwips, common::ReportLauncher::Wrapper wrapper, QWidget* parent);

    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    QComboBox* cboUser;
    QComboBox* cboMOP;
    QLineEdit* txtLocID1;
    QLineEdit* txtLocID2;
    std::array<QPushButton*, 2> cmdFindLoc;

protected:
    // Both dates today, the users of the completed receipts; a list whose
    // query fails keeps its first entry alone.
    void setUpDatesAndUsers();
    // The payment modes by description, one entry for the modes of many
    // locations that share it.
    void fillModes();
    // The entries of a list after its first: the first column of `sql`.
    void fillList(QComboBox* list, const QString& first, const QString& sql);

    // The chosen entry on both bounds, or the empty text and `highest`.
    static std::pair<QString, QString> bounds(const QComboBox* list, const QString& highest);
    // The dates as the reports take them, "mm/dd/yyyy".
    QString fromDateText() const;
    QString toDateText() const;
    // The location box read leniently: the number it begins with, else 0.
    static QVariant lenientLocation(const QLineEdit* box);

    void placeRow(QGridLayout* layout, int row, const char* caption, QWidget* box, QWidget* button = nullptr);
};

}  // namespace pos

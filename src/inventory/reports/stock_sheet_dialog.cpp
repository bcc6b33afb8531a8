/*
 * Prints one of two stock reports as of a date, for ranges of items, locations and quantities. The
 * constructor lays out the rows, setUp() fills the date, the upper item and the report list, and
 * printLaunch() turns the boxes into parameters. Both reports take the same set of parameters.
 */
#include "inventory/reports/stock_sheet_dialog.h"

#include "inventory/reports/print_values.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlStkSheet", StockSheetDialog);

// The lower stock bound starts negative so that items with stock below zero fall inside the
// default range.
StockSheetDialog::StockSheetDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 6300, .heightTwips = 4400, .highestLocation = QStringLiteral("99999")},
                        parent),
      cboRpt(new QComboBox(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtStock{new QLineEdit(QStringLiteral("-999999999"), this), new QLineEdit(QStringLiteral("999999999"), this)}
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Report:"), this), 0, 0);
    layout->addWidget(cboRpt, 0, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("As of Date:"), this), 1, 0);
    layout->addWidget(dtpToDate, 1, 1);
    // The inner call runs first: items take rows 2 and 3, locations 4 and 5, and row becomes 6 for
    // the stock bounds.
    int row = addLocationRows(layout, addItemRows(layout, 2));
    layout->addWidget(new QLabel(QStringLiteral("From Stock:"), this), row, 0);
    layout->addWidget(txtStock[0], row++, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Stock:"), this), row, 0);
    layout->addWidget(txtStock[1], row++, 1);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
}

void StockSheetDialog::setUp()
{
    // This date comes from the local clock, not from the company connection.
    dtpToDate->setDate(QDate::currentDate());
    StockReportDialog::setUp();
    cboRpt->addItems({"Stock Taking Sheet", "Consolidated Stock (value based on last purchase rate)"});
    cboRpt->setCurrentIndex(0);
}

common::ReportLaunch StockSheetDialog::printLaunch() const
{
    common::ReportLaunch launch;
    // The file is chosen by position, so the order of the entries in setUp() must match: 0 is the
    // counting sheet, 1 the valued stock.
    launch.reportSource = cboRpt->currentIndex() == 0 ? "ICSTKSHT.rpt" : "ICCSLPR.rpt";
    launch.reportTitle = "Physical Stock Taking Sheet";
    launch.parameters = {
        {"TODATE", dtpToDate->date()},
        {"FROMITEM", txtItemID[0]->text()},
        {"TOITEM", txtItemID[1]->text()},
        {"FROMLOC", whole32(txtLocID[0]->text())},
        {"TOLOC", whole32(txtLocID[1]->text())},
        {"FROMQTY", quantity(txtStock[0]->text())},
        {"TOQTY", quantity(txtStock[1]->text())},
    };
    return launch;
}

}  // namespace inventory

/*
 * Collects a date, item, location and stock ranges and four period bounds for the stock ageing
 * report. While the user types, one handler rebuilds the label of the open last period and another
 * replaces a negative stock bound. setUp dates the form today before the base's setup runs.
 * printLaunch converts the number boxes, and a box that does not convert stops it with
 * core::Error.
 */
#include "inventory/reports/stock_ageing_dialog.h"

#include "core/leading_number.h"
#include "inventory/reports/print_values.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/report_date.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlSTKAG", StockAgeingDialog);

StockAgeingDialog::StockAgeingDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 6450, .heightTwips = 4800, .highestLocation = QStringLiteral("99999")},
                        parent),
      dtpToDate(new widgets::DatePicker(this)),
      txtStock{new QLineEdit(QStringLiteral("1"), this), new QLineEdit(QStringLiteral("999999999"), this)},
      txtDescp(new QLineEdit(this)),
      txtA1{new QLineEdit(QStringLiteral("30"), this), new QLineEdit(QStringLiteral("60"), this),
            new QLineEdit(QStringLiteral("90"), this), new QLineEdit(QStringLiteral("120"), this)},
      txtLast(new QLineEdit(QStringLiteral("120 And Over"), this))
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("As of Date:"), this), 0, 0);
    layout->addWidget(dtpToDate, 0, 1);
    // The inner call runs first and returns the next free row, where the location rows then start.
    int row = addLocationRows(layout, addItemRows(layout, 1));
    layout->addWidget(new QLabel(QStringLiteral("From Stock:"), this), row, 0);
    layout->addWidget(txtStock[0], row++, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Stock:"), this), row, 0);
    layout->addWidget(txtStock[1], row++, 1);
    layout->addWidget(new QLabel(QStringLiteral("Description:"), this), row, 0);
    layout->addWidget(txtDescp, row++, 1, 1, 2);
    // The five period boxes get a layout of their own so that they fit side by side in two grid
    // columns.
    auto* periods = new QHBoxLayout;
    for (QLineEdit* bound : txtA1)
        periods->addWidget(bound);
    periods->addWidget(txtLast);
    layout->addWidget(new QLabel(QStringLiteral("Aging Periods:"), this), row, 0);
    layout->addLayout(periods, row++, 1, 1, 2);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
    // Only the fourth bound supplies the number: 150 there gives "150 And Over", while a change to
    // the other three rebuilds the same text. The label is for the screen and is not among the
    // launch parameters.
    for (QLineEdit* bound : txtA1) {
        connect(bound, &QLineEdit::textChanged, txtLast,
                [this] { txtLast->setText(txtA1[3]->text() + QStringLiteral(" And Over")); });
    }
    for (QLineEdit* stock : txtStock) {
        // Typing -5 turns the box to 1. setText fires textChanged again, but 1 is not negative, so
        // the nested call changes nothing and the chain ends.
        connect(stock, &QLineEdit::textChanged, stock, [stock] {
            if (core::leadingNumber(stock->text()) < 0)
                stock->setText(QStringLiteral("1"));
        });
    }
}

void StockAgeingDialog::setUp()
{
    dtpToDate->setDate(QDate::currentDate());
    StockReportDialog::setUp();
}

common::ReportLaunch StockAgeingDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = "ICSTKAG.rpt";
    launch.reportTitle = "Stock Aging";
    // The ten names with @ stand in the order in which stockAgeingRows reads its arguments;
    // FromQty and ToQty have no place among those. The stock bounds go through quantity, so a
    // fraction such as 2.5 is accepted.
    launch.parameters = {
        {"@AsOfDate", widgets::reportDate(dtpToDate->date())},
        {"@FromItem", txtItemID[0]->text()},
        {"@ToItem", txtItemID[1]->text()},
        {"@FromLoc", whole32(txtLocID[0]->text())},
        {"@ToLoc", whole32(txtLocID[1]->text())},
        {"FromQty", quantity(txtStock[0]->text())},
        {"ToQty", quantity(txtStock[1]->text())},
        {"@Descp", txtDescp->text()},
        {"@A1", whole32(txtA1[0]->text())},
        {"@A2", whole32(txtA1[1]->text())},
        {"@A3", whole32(txtA1[2]->text())},
        {"@A4", whole32(txtA1[3]->text())},
    };
    return launch;
}

}  // namespace inventory

/*
 * Collects the filters for the gate pass report and turns them into launch parameters. The
 * constructor builds the boxes and lists, setUp fills the period and puts the lists back to their
 * first entries, and printLaunch reads the widgets as they stand. The signals of cboRptType and
 * cboGPType, like setUp, lead to showDependentLists, where the visibility of the dependent lists
 * is decided.
 */
#include "inventory/reports/gate_pass_details_dialog.h"

#include "inventory/reports/print_values.h"
#include "inventory/reports/stock_period.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlGPRpt", GatePassDetailsDialog);

GatePassDetailsDialog::GatePassDetailsDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 5600, .heightTwips = 4600, .locationBoxes = 0}, parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtDescp(new QLineEdit(this)),
      cboRptType(new QComboBox(this)),
      cboGPType(new QComboBox(this)),
      cboStatus(new QComboBox(this))
{
    cboRptType->addItems({"Inward", "Outward"});
    cboGPType->addItems({"Non-Returnable", "Returnable"});
    cboStatus->addItems({"ALL", "Completed", "Pending"});
    auto* layout = new QGridLayout(this);
    int row = addFieldRows(layout, 0, {{"From Date:", dtpFromDate}, {"To Date:", dtpToDate}});
    row = addItemRows(layout, row);
    row = addFieldRows(layout, row, {{"Description:", txtDescp}, {"Gate Pass Type:", cboRptType}});
    // Both dependent lists share one row, so row moves on only after the second is placed.
    layout->addWidget(cboGPType, row, 1);
    layout->addWidget(cboStatus, row++, 2);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
    followLowerItem();
    connect(cboRptType, &QComboBox::currentIndexChanged, this, &GatePassDetailsDialog::showDependentLists);
    connect(cboGPType, &QComboBox::currentIndexChanged, this, &GatePassDetailsDialog::showDependentLists);
    // addItems selected entry 0 before the connections existed, so nothing has signalled yet. This
    // call hides both dependent lists for the initial Inward.
    showDependentLists();
}

void GatePassDetailsDialog::setUp()
{
    setStockPeriod(openConnection(), dtpFromDate, dtpToDate);
    StockReportDialog::setUp();
    cboRptType->setCurrentIndex(0);
    cboGPType->setCurrentIndex(0);
    cboStatus->setCurrentIndex(0);
    // setCurrentIndex signals nothing when the index is already 0, so visibility is worked out
    // here in any case.
    showDependentLists();
}

void GatePassDetailsDialog::showDependentLists()
{
    // The indexes follow the order of the addItems calls. Outward with Non-Returnable shows
    // cboGPType and hides cboStatus; going back to Inward hides both, whatever cboGPType holds.
    const bool outward = cboRptType->currentIndex() == 1;
    cboGPType->setVisible(outward);
    cboStatus->setVisible(outward && cboGPType->currentIndex() == 1);
}

common::ReportLaunch GatePassDetailsDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = "icnsgpd.rpt";
    launch.reportTitle = cboRptType->currentText();
    // The lists are sent as positions: Outward, Returnable and Pending give TYPEID 1, GPTYPE 1 and
    // STATUS 2. Reordering the entries therefore changes the values sent.
    launch.parameters = {
        {"FROMDATE", dtpFromDate->date()},
        {"TODATE", dtpToDate->date()},
        {"FROMITEM", txtItemID[0]->text()},
        {"TOITEM", txtItemID[1]->text()},
        {"DESCP", txtDescp->text()},
        {"TYPEID", long32(cboRptType->currentIndex())},
        {"GPTYPE", long32(cboGPType->currentIndex())},
        {"STATUS", long32(cboStatus->currentIndex())},
    };
    return launch;
}

}  // namespace inventory

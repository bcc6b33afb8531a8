/*
 * Gathers date, type, customer, location, document and item ranges, a unit and a grouping, and
 * turns them into the parameters of the sales analysis report. The constructor builds and places
 * the boxes, while setUp needs a connection to load the segment names and the default ranges.
 * printLaunch reads the boxes afresh at each call and changes nothing, so a launch holds what the
 * screen showed at that moment.
 */
#include "pos/reports/sales_analysis_dialog.h"

#include "core/error.h"
#include "pos/reports/sales_lookups.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSRPTS.CTLSALESANALYSIS", SalesAnalysisDialog);

SalesAnalysisDialog::SalesAnalysisDialog(QWidget* parent)
    : SalesRangeDialog(7035, 4860, common::ReportLauncher::Wrapper::Kept, parent),
      txtUOM(new QLineEdit(this)),
      cmdUnit(widgets::lookupButton(this)),
      cboFilter(new QComboBox(this)),
      txtDescr(new QLineEdit(this)),
      txtRptTitle(new QLineEdit(this)),
      chkShCrt(new QCheckBox(QStringLiteral("Show Criteria on Report"), this))
{
    for (QLineEdit* box : {txtSubAccID[0], txtSubAccID[1], txtLocID[0], txtLocID[1], txtDocNo[0], txtDocNo[1]})
        box->setAlignment(Qt::AlignRight);
    // Captions of the left half start in column 0 and those of the right half in column 3, so a
    // new left-hand row has columns 0 to 2 to itself.
    auto* layout = new QGridLayout(this);
    placeRow(layout, 0, 0, "From Date:", dtpFromDate);
    placeRow(layout, 0, 3, "To Date:", dtpToDate);
    placeRow(layout, 1, 0, "From Type ID:", txtTypeID[0], cmdTypeID[0]);
    placeRow(layout, 1, 3, "From Customer:", txtSubAccID[0], cmdFindSubAcc[0]);
    placeRow(layout, 2, 0, "To Type ID:", txtTypeID[1], cmdTypeID[1]);
    placeRow(layout, 2, 3, "To Customer:", txtSubAccID[1], cmdFindSubAcc[1]);
    placeRow(layout, 3, 0, "From Loc ID:", txtLocID[0], cmdFindLoc[0]);
    placeRow(layout, 3, 3, "From Doc No.:", txtDocNo[0]);
    placeRow(layout, 4, 0, "To Loc ID:", txtLocID[1], cmdFindLoc[1]);
    placeRow(layout, 4, 3, "To Doc No.:", txtDocNo[1]);
    placeRow(layout, 5, 0, "From Item ID:", txtItemID[0], cmdFindItem[0]);
    placeRow(layout, 6, 0, "To Item ID:", txtItemID[1], cmdFindItem[1]);
    placeRow(layout, 7, 0, "Unit of Measure:", txtUOM, cmdUnit);
    placeRow(layout, 8, 0, "Description:", cboFilter);
    layout->addWidget(txtDescr, 8, 3, 1, 3);
    placeRow(layout, 9, 0, "Report Title:", txtRptTitle);
    layout->addWidget(chkShCrt, 10, 1, 1, 2);
    layout->addWidget(cmdPrint, 11, 3);
    layout->addWidget(cmdClose, 11, 4);
    connect(cmdUnit, &QPushButton::clicked, this, [this] { findInto(txtUOM, unitLookup(txtUOM->text())); });
}

void SalesAnalysisDialog::setUp()
{
    chkShCrt->setChecked(true);
    // The options are read through this connection, so it is set before storeOptions, and the
    // segment names are asked for only after that.
    inventory_.setConnection(openConnection());
    try {
        inventory_.storeOptions();
    } catch (const core::Error&) {
        // The segment entries stay without names.
    }
    setUpRanges();
    // The position in this list is what printLaunch sends as DESCRBY: 0 for the description, 1 to
    // 3 for the segments. All four entries are added even when a name is empty, so the numbers
    // hold. Inserting or sorting entries would change the grouping.
    cboFilter->addItems({QStringLiteral("Description"), inventory_.segment1(), inventory_.segment2(),
                         inventory_.segment3()});
    cboFilter->setCurrentIndex(0);
}

common::ReportLaunch SalesAnalysisDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = QStringLiteral("PSSLANLS.rpt");
    launch.reportTitle = QStringLiteral("Sales Analysis Report");
    // A customer, document or location box that does not hold a whole number throws core::Error
    // here, before a launch is returned.
    launch.parameters = rangeValues({"@FROMDATE", "@TODATE", "@FROMTYPE", "@TOTYPE", "@FROMCUST", "@TOCUST",
                                     "@FROMDOC", "@TODOC", "@FROMLOC", "@TOLOC", "@FROMITEM", "@TOITEM"},
                                    QStringLiteral("dd/MM/yyyy"));
    // fromValue keeps the 16-bit type inside the QVariant, where a plain int would travel as a
    // 32-bit one.
    const auto short16 = [](int value) { return QVariant::fromValue(static_cast<std::int16_t>(value)); };
    launch.parameters.emplace_back("@REPUNIT", txtUOM->text().trimmed());
    launch.parameters.emplace_back("DESCR", txtDescr->text());
    launch.parameters.emplace_back("RPTTITLE", txtRptTitle->text());
    launch.parameters.emplace_back("SHCRT", short16(chkShCrt->isChecked() ? 1 : 0));
    launch.parameters.emplace_back("DESCRBY", short16(cboFilter->currentIndex()));
    return launch;
}

}  // namespace pos

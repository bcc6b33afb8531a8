/*
 * Builds the dialog for the stock ledger activity report and turns its boxes into a launch of
 * ICTRAN.rpt. The constructor creates and places the widgets; setUp fills in today's dates and the
 * lists that are read from the company's ledger. At print time printLaunch gathers the parameters
 * and takes the row filter from selectionFormula. That filter names the FROMDATE and TODATE
 * parameters instead of holding the dates, so the two methods must agree on those names.
 */
#include "inventory/reports/activities_dialog.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "inventory/reports/activity_lists.h"
#include "inventory/reports/print_values.h"
#include "report/formula/formula_pieces.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlDailyActivity", ActivitiesDialog);

namespace {

// The list's fixed entry, then what `read` gives; a failing read leaves the
// fixed entry alone and the set-up goes on.
void fillActivityList(QComboBox* list, const QString& fixed, db::Connection* company,
                      const std::function<QStringList(db::Connection&)>& read)
{
    // Added first so that it sits at index 0, which selectionFormula takes as no filter.
    list->addItem(fixed);
    try {
        // The whole list is read before addItems runs, so a read that fails half way adds nothing.
        if (company)
            list->addItems(read(*company));
    } catch (const core::Error&) {
        // The fixed entry alone.
    }
    list->setCurrentIndex(0);
}

}  // namespace

ActivitiesDialog::ActivitiesDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 5200,
                         .heightTwips = 4300,
                         .itemPair = false,
                         .highestLocation = QStringLiteral("999999"),
                         .wrapper = common::ReportLauncher::Wrapper::NewEachPrint},
                        parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      cboDocDesc(new QComboBox(this)),
      cboDispType(new QComboBox(this)),
      cboUser(new QComboBox(this)),
      chkSum(new QCheckBox(QStringLiteral("Hide Detail"), this))
{
    auto* layout = new QGridLayout(this);
    // Each helper takes the first free grid row and returns the next one, so a block can grow
    // without renumbering the rows below it.
    int row = addFieldRows(layout, 0,
                           {{"From Date:", dtpFromDate}, {"To Date:", dtpToDate}, {"Trans Type:", cboDocDesc},
                            {"Status:", cboDispType}, {"User:", cboUser}});
    row = addLocationRows(layout, row);
    layout->addWidget(chkSum, row++, 1);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
    followLowerLocation();
}

void ActivitiesDialog::setUp()
{
    dtpFromDate->setDate(QDate::currentDate());
    dtpToDate->setDate(QDate::currentDate());
    db::Connection* company = openConnection();
    fillActivityList(cboDocDesc, QStringLiteral("All Types"), company, ledgerDocumentDescriptions);
    fillActivityList(cboUser, QStringLiteral("All Users"), company, ledgerUsers);
    // The order counts: selectionFormula filters on DocDate for index 0 and on SysDate otherwise,
    // and printLaunch sends the same index as DISPTYPE.
    cboDispType->addItems({"By Document Date", "By System Date"});
    cboDispType->setCurrentIndex(0);
}

QString ActivitiesDialog::selectionFormula() const
{
    // The boxes hold free text, and only the number read from it goes into the formula. With 1 and
    // 20 typed, the formula begins "{ICLEDG.LocID} in 1 to 20".
    QString formula = QStringLiteral("{ICLEDG.LocID} in %1 to %2")
                          .arg(core::leadingNumber(txtLocID[0]->text()))
                          .arg(core::leadingNumber(txtLocID[1]->text()));
    // The leading space keeps this condition apart from the number before it.
    formula += cboDispType->currentIndex() == 0 ? " and {ICLedg.DocDate} IN {?FROMDATE} TO {?TODATE}"
                                                : " and {ICLedg.SysDate} IN {?FROMDATE} TO {?TODATE}";
    // Written as formula texts, so a description or a name with a quote
    // in it filters instead of breaking the formula.
    if (cboDocDesc->currentIndex() > 0)
        formula += " and {ICLedg.DocDesc}=" + report::formulaText(cboDocDesc->currentText());
    // Index 0 is "All Users" and adds no condition; an empty list, at -1, adds none either.
    if (cboUser->currentIndex() > 0)
        formula += " and {ICLedg.AuditUser}=" + report::formulaText(cboUser->currentText());
    return formula;
}

common::ReportLaunch ActivitiesDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = "ICTRAN.rpt";
    launch.reportTitle = "IC Transactions";
    // The dates that the selection formula refers to are supplied here. SUMONLY goes as the number
    // 1 or 0.
    launch.parameters = {
        {"FROMDATE", dtpFromDate->date()},
        {"TODATE", dtpToDate->date()},
        {"SUMONLY", long32(chkSum->isChecked() ? 1 : 0)},
        {"DISPTYPE", long32(cboDispType->currentIndex())},
    };
    launch.selection = common::ReportLaunch::Selection::Replace;
    launch.selectionFormula = selectionFormula();
    return launch;
}

}  // namespace inventory

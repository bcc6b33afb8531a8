/*
 * Offers four sales reports over one set of ranges. A table ties each list entry to its file and
 * title, and the list position selects the row. The ranges inherited from SalesRangeDialog go to
 * the report as parameters, while the tax class and additional tax choices become conditions
 * appended to the file's own formula. The instalments report takes the parameters without those
 * conditions.
 */
#include "pos/reports/sale_register_dialog.h"

#include "report/formula/formula_pieces.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSRPTS.CTLSALEREGISTER", SaleRegisterDialog);

namespace {

// One row for each report on offer. The row order is also the order of the list on screen.
struct RegisterReport {
    const char* entry;
    const char* file;
    const char* title;
};

// The list entry of the detail differs from its report's title.
constexpr RegisterReport kRegisterReports[] = {
    {"Sales Register", "PSSale.rpt", "Sales Register"},
    {"Documents Wise Sales Detail", "PSSaleD.rpt", "Document Wise Sales Detail"},
    {"Installments Detail", "PSInstl.rpt", "Installments Detail"},
    {"Sales Return Register", "PSSale1.rpt", "Sales Return Register"},
};
// Position of the instalments row in kRegisterReports. It must move with that row, or the tax
// conditions are left off the wrong report.
constexpr int kInstalments = 2;

QLineEdit* taxClassBox(const QString& text, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    // A tax class is one character, so the defaults "A" and "Z" span the capital letters.
    box->setMaxLength(1);
    return box;
}

}  // namespace

// The instalments launch sets no selection, so a new wrapper for each print keeps the tax
// conditions of an earlier report from staying in force.
SaleRegisterDialog::SaleRegisterDialog(QWidget* parent)
    : SalesRangeDialog(6900, 4410, common::ReportLauncher::Wrapper::NewEachPrint, parent),
      txtFromSTax(taxClassBox(QStringLiteral("A"), this)),
      txtToSTax(taxClassBox(QStringLiteral("Z"), this)),
      cboAddSTax(new QComboBox(this)),
      cboReport(new QComboBox(this))
{
    auto* layout = new QGridLayout(this);
    // The form has two halves of three columns for caption, box and button: this one starts at
    // column 0, the next at column 3.
    const auto left = [&](int row, const char* caption, QWidget* box, QWidget* button = nullptr) {
        placeRow(layout, row, 0, caption, box, button);
    };
    const auto right = [&](int row, const char* caption, QWidget* box, QWidget* button = nullptr) {
        placeRow(layout, row, 3, caption, box, button);
    };
    left(0, "From Date:", dtpFromDate);
    left(1, "To Date:", dtpToDate);
    left(2, "From Type ID:", txtTypeID[0], cmdTypeID[0]);
    left(3, "To Type ID:", txtTypeID[1], cmdTypeID[1]);
    right(0, "From Customer:", txtSubAccID[0], cmdFindSubAcc[0]);
    right(1, "To Customer:", txtSubAccID[1], cmdFindSubAcc[1]);
    left(4, "From Loc ID:", txtLocID[0], cmdFindLoc[0]);
    left(5, "To Loc ID:", txtLocID[1], cmdFindLoc[1]);
    right(2, "From Doc No.:", txtDocNo[0]);
    right(3, "To Doc No.:", txtDocNo[1]);
    left(6, "From Item ID:", txtItemID[0], cmdFindItem[0]);
    left(7, "To Item ID:", txtItemID[1], cmdFindItem[1]);
    left(8, "From Tax Class:", txtFromSTax);
    left(9, "To:", txtToSTax);
    right(4, "Additional S/Tax:", cboAddSTax);
    right(5, "Report:", cboReport);
    layout->addWidget(cmdPrint, 10, 3);
    layout->addWidget(cmdClose, 10, 4);

}

void SaleRegisterDialog::setUp()
{
    setUpRanges();
    // Filled straight from the table, so that the list index can serve as the row index in
    // printLaunch().
    for (const RegisterReport& report : kRegisterReports)
        cboReport->addItem(QString::fromUtf8(report.entry));
    cboReport->setCurrentIndex(0);
    // conditions() tests these positions: 1 asks for sales with additional tax, 2 for those
    // without, and 0 adds no condition.
    cboAddSTax->addItems({QStringLiteral("Both"), QStringLiteral("Yes"), QStringLiteral("No")});
    cboAddSTax->setCurrentIndex(0);

}

QString SaleRegisterDialog::conditions() const
{
    // The tax class range is written even at its defaults. With A, Z and "Yes" the text is the
    // Stax range from A to Z followed by " and {PSSALEHV.AddTax}<>0 ". The leading " and " joins
    // it to the formula it is appended to.
    QString text = QStringLiteral(" and {ICITEMV.Stax} in ") + report::formulaText(txtFromSTax->text())
                   + QStringLiteral(" to ") + report::formulaText(txtToSTax->text());
    if (cboAddSTax->currentIndex() == 1)
        text += QStringLiteral(" and {PSSALEHV.AddTax}<>0 ");
    else if (cboAddSTax->currentIndex() == 2)
        text += QStringLiteral(" and {PSSALEHV.AddTax}=0 ");
    return text;
}

common::ReportLaunch SaleRegisterDialog::printLaunch() const
{
    // No selection (-1) falls back to the first report, which keeps the index inside the table.
    const int entry = std::max(0, cboReport->currentIndex());
    const RegisterReport& report = kRegisterReports[entry];
    common::ReportLaunch launch;
    launch.reportSource = QString::fromUtf8(report.file);
    launch.reportTitle = QString::fromUtf8(report.title);
    launch.parameters = rangeValues({"FROMDATE", "TODATE", "FROMTYPEID", "TOTYPEID", "FROMSUBACCID", "TOSUBACCID",
                                     "FROMDOC", "TODOC", "FROMLOC", "TOLOC", "FROMITEM", "TOITEM"},
                                    QStringLiteral("MM/dd/yyyy"));
    // For the instalments the tax boxes have no effect: neither the formula nor a parameter
    // carries them.
    if (entry != kInstalments) {
        launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
        launch.selectionFormula = conditions();
    }
    return launch;
}

}  // namespace pos

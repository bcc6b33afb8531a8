/*
 * Builds the launches of two payment screens from the dates, user, mode and location range they
 * inherit from ReceiptRangeDialog. The receipts screen has two ways to print: a summary driven by
 * parameters, or a report whose selection formula is written here in full. The collections screen
 * adds a transaction type and works by parameters alone. For parameters, a list left on its first
 * entry becomes a range from empty text to a run of Z; in the formula it simply adds no condition.
 */
#include "pos/reports/payment_receipts_dialog.h"

#include "core/strict_whole_number.h"
#include "report/formula/formula_pieces.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSRPTS.CTLPYRECRPT", PaymentReceiptsDialog);
KESTRIX_REGISTER_CONTROL("QvPSRPTS.CTLPYRECDET", PaymentCollectionsDialog);

namespace {

// Upper bounds for a list left on its first entry, ten Z for users and thirty for modes. They
// cover the whole list as long as no name sorts above them.
const QString kEveryUser = QStringLiteral("ZZZZZZZZZZ");
const QString kEveryMode = QString(30, u'Z');

}  // namespace

// One report type replaces the selection formula and the other sets none, so a new wrapper for
// each print keeps a formula from carrying over between them.
PaymentReceiptsDialog::PaymentReceiptsDialog(QWidget* parent)
    : ReceiptRangeDialog(5445, 3480, common::ReportLauncher::Wrapper::NewEachPrint, parent),
      cboRpt(new QComboBox(this))
{
    auto* layout = new QGridLayout(this);
    placeRow(layout, 0, "From Date:", dtpFromDate);
    placeRow(layout, 1, "To Date:", dtpToDate);
    placeRow(layout, 2, "User ID:", cboUser);
    placeRow(layout, 3, "Mode of Payment:", cboMOP);
    placeRow(layout, 4, "From Loc ID:", txtLocID1, cmdFindLoc[0]);
    placeRow(layout, 5, "To Loc ID:", txtLocID2, cmdFindLoc[1]);
    placeRow(layout, 6, "Report Type:", cboRpt);
    layout->addWidget(cmdPrint, 7, 1);
    layout->addWidget(cmdClose, 7, 2);
}

void PaymentReceiptsDialog::setUp()
{
    setUpDatesAndUsers();
    fillModes();
    // printLaunch() goes by position: 0 is the summary with parameters, a higher index the report
    // with the written formula.
    cboRpt->addItems({QStringLiteral("Payment Receipts Summary"), QStringLiteral("Mode & User Wise Payment Summay")});
    cboRpt->setCurrentIndex(0);
}

QString PaymentReceiptsDialog::userAndModeFormula() const
{
    // With 1 to 31 March 2024 this starts as {PYREC.DocDate} IN CDate('03/01/2024') To
    // CDate('03/31/2024'), followed by the location range. The locations are read strictly here,
    // so "12a" stops the print, while the summary takes it as 12.
    QString formula = QStringLiteral("{PYREC.DocDate} IN CDate('") + fromDateText() + QStringLiteral("') ")
                      + QStringLiteral(" To CDate('") + toDateText() + QStringLiteral("') ")
                      + QStringLiteral(" AND {PYREC.LocID} IN ")
                      + report::formulaNumber(core::strictWholeNumber(txtLocID1->text())) + QStringLiteral(" To ")
                      + report::formulaNumber(core::strictWholeNumber(txtLocID2->text()));
    // Index 0 is the entry for all users and adds nothing; a chosen user is matched exactly. The
    // mode below follows the same rule.
    if (cboUser->currentIndex() > 0)
        formula += QStringLiteral(" And {PYREC.CmpUser}=") + report::formulaText(cboUser->currentText());
    if (cboMOP->currentIndex() > 0)
        formula += QStringLiteral(" And {PYREC.Descp}=") + report::formulaText(cboMOP->currentText());
    return formula;
}

common::ReportLaunch PaymentReceiptsDialog::printLaunch() const
{
    common::ReportLaunch launch;
    if (cboRpt->currentIndex() > 0) {
        launch.reportSource = QStringLiteral("PSPyRec.rpt");
        launch.reportTitle = QStringLiteral("User Wise & Mode Wise Payment Receipts");
        // The formula takes the place of the selection in the file, so it has to carry the date
        // and location ranges itself. This branch returns without setting parameters.
        launch.selection = common::ReportLaunch::Selection::Replace;
        launch.selectionFormula = userAndModeFormula();
        return launch;
    }
    // A chosen name becomes both ends of its range, so the report needs no separate case for one
    // user or mode.
    const auto [fromUser, toUser] = bounds(cboUser, kEveryUser);
    const auto [fromMode, toMode] = bounds(cboMOP, kEveryMode);
    launch.reportSource = QStringLiteral("PSPYRECS.rpt");
    launch.reportTitle = QStringLiteral("Payment Collections Summary Report");
    launch.parameters = {{"FROMDATE", fromDateText()},
                         {"TODATE", toDateText()},
                         {"FROMLOC", lenientLocation(txtLocID1)},
                         {"TOLOC", lenientLocation(txtLocID2)},
                         {"FROMUSER", fromUser},
                         {"TOUSER", toUser},
                         {"FROMMOP", fromMode},
                         {"TOMOP", toMode}};
    return launch;
}

// Keeping one wrapper suits this screen because its launches set no selection formula that could
// linger into the next print.
PaymentCollectionsDialog::PaymentCollectionsDialog(QWidget* parent)
    : ReceiptRangeDialog(5445, 3420, common::ReportLauncher::Wrapper::Kept, parent), cboTypeID(new QComboBox(this))
{
    auto* layout = new QGridLayout(this);
    placeRow(layout, 0, "From Date:", dtpFromDate);
    placeRow(layout, 1, "To Date:", dtpToDate);
    placeRow(layout, 2, "User ID:", cboUser);
    placeRow(layout, 3, "Trans. Type:", cboTypeID);
    placeRow(layout, 4, "Payment Mode:", cboMOP);
    placeRow(layout, 5, "From Loc ID:", txtLocID1, cmdFindLoc[0]);
    placeRow(layout, 6, "To Loc ID:", txtLocID2, cmdFindLoc[1]);
    layout->addWidget(cmdPrint, 7, 1);
    layout->addWidget(cmdClose, 7, 2);
}

void PaymentCollectionsDialog::setUp()
{
    setUpDatesAndUsers();
    // Lists the types in ICTRTYP whether or not a receipt uses them, unlike the user list, which
    // is drawn from the receipts.
    fillList(cboTypeID, QStringLiteral("All Types"), QStringLiteral("SELECT TypeID FROM ICTRTYP ORDER BY TypeID"));
    fillModes();
}

common::ReportLaunch PaymentCollectionsDialog::printLaunch() const
{
    // The first entry gives empty text to "ZZZZ"; a chosen type such as "CS" gives "CS" to "CS".
    const auto [fromType, toType] = bounds(cboTypeID, QStringLiteral("ZZZZ"));
    const auto [fromUser, toUser] = bounds(cboUser, kEveryUser);
    const auto [fromMode, toMode] = bounds(cboMOP, kEveryMode);
    common::ReportLaunch launch;
    launch.reportSource = QStringLiteral("PSPYRECD.rpt");
    launch.reportTitle = QStringLiteral("Payment Collections Report");
    launch.parameters = {{"FROMDATE", fromDateText()},
                         {"TODATE", toDateText()},
                         {"FROMLOC", lenientLocation(txtLocID1)},
                         {"TOLOC", lenientLocation(txtLocID2)},
                         {"FROMTYPEID", fromType},
                         {"TOTYPEID", toType},
                         {"FROMUSER", fromUser},
                         {"TOUSER", toUser},
                         {"FROMMOP", fromMode},
                         {"TOMOP", toMode}};
    return launch;
}

}  // namespace pos

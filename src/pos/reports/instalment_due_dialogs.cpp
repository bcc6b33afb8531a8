/*
 * Turns the boxes of two instalment screens into report launches. setUp() fills in the dates, the
 * open type bound and the lists; printLaunch() reads the boxes at print time into a file name, a
 * title and named parameters. The range boxes and their lookup buttons come from
 * CustomerRangeDialog, and the constructors here place them beside the boxes of their own. The
 * overdue screen also writes a selection formula through conditions(), which is appended to the
 * one in the report file. Number boxes are read strictly, so a print stops with an error on text
 * that is no whole number.
 */
#include "pos/reports/instalment_due_dialogs.h"

#include "core/strict_whole_number.h"
#include "report/formula/formula_pieces.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSRPTS.CTLOVERDUE", OverdueInstalmentsDialog);
KESTRIX_REGISTER_CONTROL("QvPSRPTS.CTLCDUE", ComingDueInstalmentsDialog);

namespace {

// Both screens print under this title, the coming-due one included.
const QString kDueTitle = QStringLiteral("Overdue Installments Report");

// Month first and padded to two digits, whatever the locale: 5 March 2024 gives "03/05/2024".
QString dueDateText(const widgets::DatePicker* picker)
{
    return picker->date().toString(QStringLiteral("MM/dd/yyyy"));
}

void alignRight(std::initializer_list<QLineEdit*> boxes)
{
    for (QLineEdit* box : boxes)
        box->setAlignment(Qt::AlignRight);
}

// " in from to to" of two boxes read strictly, unless both hold their
// defaults as typed.
QString changedRange(const std::array<QLineEdit*, 2>& boxes, const char* field)
{
    // Compares the typed text, not its value, so "00" counts as a change. Changing one box puts
    // both bounds into the formula: 5 and 999999 on the areas give " and {PSCUSV.AreaID} in " with
    // 5 and 999999 as bounds. At the defaults nothing is parsed and the condition excludes no
    // record, not even one above 999999.
    if (boxes[0]->text() == QLatin1String("0") && boxes[1]->text() == QLatin1String("999999"))
        return {};
    // The three texts go in with one arg() call, so a percent sign inside one of them is not taken
    // for another placeholder.
    return QStringLiteral(" and %1 in %2 to %3")
        .arg(QString::fromUtf8(field), report::formulaNumber(core::strictWholeNumber(boxes[0]->text())),
             report::formulaNumber(core::strictWholeNumber(boxes[1]->text())));
}

// Number boxes enter the parameter list as 32-bit integers, not as the text typed.
std::int32_t strictOf(const QLineEdit* box)
{
    return core::strictWholeNumber(box->text());
}

}  // namespace

// The "0" and "999999" of the old number and area boxes are the same texts that changedRange()
// compares with. Change them in both places, or an untouched screen starts adding conditions.
OverdueInstalmentsDialog::OverdueInstalmentsDialog(QWidget* parent)
    : CustomerRangeDialog(7935, 5640, common::ReportLauncher::Wrapper::Kept, parent),
      dtpToDate(new widgets::DatePicker(this)),
      txtOldSL{rangeBox(QStringLiteral("0"), 0), rangeBox(QStringLiteral("999999"), 0)},
      txtArea{rangeBox(QStringLiteral("0"), 0), rangeBox(QStringLiteral("999999"), 0)},
      cboSort(new QComboBox(this)),
      txtInst{rangeBox(QStringLiteral("1"), 0), rangeBox(QStringLiteral("999"), 0)},
      cboRpt(new QComboBox(this)),
      chkHide(new QCheckBox(QStringLiteral("Hide Overdue Installements Detail"), this)),
      txtAdd(rangeBox({}, 0))
{
    alignRight({txtLocID[0], txtLocID[1], txtSubAccID[0], txtSubAccID[1], txtOldSL[0], txtOldSL[1], txtArea[0],
                txtArea[1], txtInst[0], txtInst[1]});
    // The picker is created after the inherited widgets and would come late in the tab order; this
    // moves it directly behind Print.
    setTabOrder(cmdPrint, dtpToDate);
    auto* layout = new QGridLayout(this);
    placeRow(layout, 0, 0, "To Date:", dtpToDate);
    placeRow(layout, 1, 0, "From Type ID:", txtTypeID[0], cmdTypeID[0]);
    placeRow(layout, 2, 0, "To Type ID:", txtTypeID[1], cmdTypeID[1]);
    placeRow(layout, 3, 0, "From Loc ID:", txtLocID[0], cmdFindLoc[0]);
    placeRow(layout, 3, 3, "From Customer:", txtSubAccID[0], cmdFindSubAcc[0]);
    placeRow(layout, 4, 0, "To Loc ID:", txtLocID[1], cmdFindLoc[1]);
    placeRow(layout, 4, 3, "To Customer:", txtSubAccID[1], cmdFindSubAcc[1]);
    placeRow(layout, 5, 0, "From Old SL:", txtOldSL[0]);
    placeRow(layout, 5, 3, "From Area ID:", txtArea[0]);
    placeRow(layout, 6, 0, "To Old SL:", txtOldSL[1]);
    placeRow(layout, 6, 3, "To Area ID:", txtArea[1]);
    placeRow(layout, 7, 0, "Sort by:", cboSort);
    placeRow(layout, 8, 0, "From Inst. Count:", txtInst[0]);
    placeRow(layout, 8, 3, "To Inst. Count:", txtInst[1]);
    placeRow(layout, 9, 0, "Report Type:", cboRpt);
    // Spans columns 3 to 5, the caption, box and button columns of the right half.
    layout->addWidget(chkHide, 9, 3, 1, 3);
    placeRow(layout, 10, 0, "Address Contains", txtAdd);
    layout->addWidget(cmdPrint, 11, 3);
    layout->addWidget(cmdClose, 11, 4);
}

void OverdueInstalmentsDialog::setUp()
{
    dtpToDate->setDate(QDate::currentDate());
    txtTypeID[1]->setText(QStringLiteral("ZZZZ"));
    // The positions carry the meaning: conditions() tests for 0 and printLaunch() sends the index
    // as SORT, so reordering the entries changes the report. Entries are appended without
    // clearing, so a second run of setUp() would double them.
    cboSort->addItems({QStringLiteral("Old Customer ID"), QStringLiteral("New Customer ID")});
    cboSort->setCurrentIndex(1);
    cboRpt->addItems({QStringLiteral("Detail"), QStringLiteral("Summary")});
    cboRpt->setCurrentIndex(0);
}

QString OverdueInstalmentsDialog::conditions() const
{
    // Every piece begins with " and " because the text continues an existing formula. It cannot
    // stand as a formula alone.
    QString text = changedRange(txtOldSL, "Val({PSCUSV.OldSL})");
    // Sorting by the old number leaves out customers without one: Val gives 0 for text that does
    // not start with a number.
    if (cboSort->currentIndex() == 0)
        text += QStringLiteral(" and Val({PSCUSV.OldSL})>0 ");
    text += changedRange(txtArea, "{PSCUSV.AreaID}");
    // The asterisks make it a search anywhere in the address: "Mill" becomes "*Mill*". The box is
    // not trimmed, so a single space already counts as a condition.
    if (!txtAdd->text().isEmpty())
        text += QStringLiteral(" and {PSCUSV.ResAddress} like ") + report::formulaText(u'*' + txtAdd->text() + u'*')
                + u' ';
    return text;
}

common::ReportLaunch OverdueInstalmentsDialog::printLaunch() const
{
    common::ReportLaunch launch;
    // Conditions first: a changed range box fails before the parameters.
    launch.selectionFormula = conditions();
    launch.reportSource = cboRpt->currentIndex() == 0 ? QStringLiteral("PSOVRDUE.rpt") : QStringLiteral("PSOVRDUES.rpt");
    launch.reportTitle = kDueTitle;
    // The area range goes in here even when conditions() also wrote it into the formula. The old
    // number range and the address have no parameter and work through the formula alone.
    launch.parameters = {{"DUEDATE", dueDateText(dtpToDate)},
                         {"FROMTYPEID", txtTypeID[0]->text()},
                         {"TOTYPEID", txtTypeID[1]->text()},
                         {"FROMSUBACCID", strictOf(txtSubAccID[0])},
                         {"TOSUBACCID", strictOf(txtSubAccID[1])},
                         {"FROMLOC", strictOf(txtLocID[0])},
                         {"TOLOC", strictOf(txtLocID[1])},
                         {"FROMAREA", strictOf(txtArea[0])},
                         {"TOAREA", strictOf(txtArea[1])},
                         {"SORT", std::int32_t(cboSort->currentIndex())},
                         {"FROMCNT", strictOf(txtInst[0])},
                         {"TOCNT", strictOf(txtInst[1])},
                         {"HIDEINS", chkHide->isChecked()}};
    // The kept wrapper keeps a formula once set: without conditions the
    // file's own is set back.
    launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
    return launch;
}

// The paired names point at the boxes the base class already holds in its arrays, so both names
// reach the same widget. The old numbers are a text range here, from empty to "ZZZZZZ", and are
// passed on unparsed, unlike the numeric range of the overdue screen.
ComingDueInstalmentsDialog::ComingDueInstalmentsDialog(QWidget* parent)
    : CustomerRangeDialog(5610, 3810, common::ReportLauncher::Wrapper::Kept, parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtTypeID1(txtTypeID[0]),
      txtTypeID2(txtTypeID[1]),
      txtLocID1(txtLocID[0]),
      txtLocID2(txtLocID[1]),
      txtSubAccID1(txtSubAccID[0]),
      txtSubAccID2(txtSubAccID[1]),
      txtOldSL1(rangeBox({}, 0)),
      txtOldSL2(rangeBox(QStringLiteral("ZZZZZZ"), 0))
{
    alignRight({txtLocID1, txtLocID2, txtSubAccID1, txtSubAccID2});
    // The order of these two calls matters: the first moves the from date behind Print, the second
    // hangs the to date behind it. Swapped, the to date would stay behind when the from date
    // moves.
    setTabOrder(cmdPrint, dtpFromDate);
    setTabOrder(dtpFromDate, dtpToDate);
    auto* layout = new QGridLayout(this);
    placeRow(layout, 0, 0, "From Date:", dtpFromDate);
    placeRow(layout, 1, 0, "To Date:", dtpToDate);
    placeRow(layout, 2, 0, "From Type ID:", txtTypeID1, cmdTypeID[0]);
    placeRow(layout, 3, 0, "To Type ID:", txtTypeID2, cmdTypeID[1]);
    placeRow(layout, 4, 0, "From Loc ID:", txtLocID1, cmdFindLoc[0]);
    placeRow(layout, 4, 3, "From Customer:", txtSubAccID1, cmdFindSubAcc[0]);
    placeRow(layout, 5, 0, "To Loc ID:", txtLocID2, cmdFindLoc[1]);
    placeRow(layout, 5, 3, "To Customer:", txtSubAccID2, cmdFindSubAcc[1]);
    placeRow(layout, 6, 0, "From Old SL:", txtOldSL1);
    placeRow(layout, 7, 0, "To Old SL:", txtOldSL2);
    layout->addWidget(cmdPrint, 8, 3);
    layout->addWidget(cmdClose, 8, 4);
}

void ComingDueInstalmentsDialog::setUp()
{
    dtpFromDate->setDate(QDate::currentDate());
    dtpToDate->setDate(QDate::currentDate());
    txtTypeID2->setText(QStringLiteral("ZZZZ"));
}

common::ReportLaunch ComingDueInstalmentsDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = QStringLiteral("PSCDUE.rpt");
    launch.reportTitle = kDueTitle;
    // The ranges reach the report as parameters alone; no selection formula is written here.
    launch.parameters = {{"FROMDATE", dueDateText(dtpFromDate)},
                         {"TODATE", dueDateText(dtpToDate)},
                         {"FROMTYPEID", txtTypeID1->text()},
                         {"TOTYPEID", txtTypeID2->text()},
                         {"FROMSUBACCID", strictOf(txtSubAccID1)},
                         {"TOSUBACCID", strictOf(txtSubAccID2)},
                         {"FROMLOC", strictOf(txtLocID1)},
                         {"TOLOC", strictOf(txtLocID2)},
                         {"FROMOLDSL", txtOldSL1->text()},
                         {"TOOLDSL", txtOldSL2->text()}};
    return launch;
}

}  // namespace pos

/*
 * Serves two registers from one form. setUp turns the host window's caption into registerKind_,
 * which then decides the report file, the title and the header table behind the account, sub
 * ledger and location lookups. Those lookups share headerLookup, so their lists follow the same
 * register as the print. printLaunch reads the boxes, converts the number boxes and adds the tax
 * class range as a formula. Until setUp has run, registerKind_ holds its default, Returns.
 */
#include "inventory/reports/purchase_register_dialog.h"

#include "inventory/reports/print_values.h"
#include "inventory/reports/stock_period.h"
#include "report/formula/formula_pieces.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"
#include "widgets/report_date.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlICRec", PurchaseRegisterDialog);

PurchaseRegisterDialog::PurchaseRegisterDialog(QWidget* parent)
    : StockReportDialog({.widthTwips = 6500, .heightTwips = 6400, .highestLocation = QStringLiteral("99999")},
                        parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtAccountID{widgets::CodeEdit::accountCode(this), widgets::CodeEdit::accountCode(this)},
      cmdFindAcc{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtSubAccID{new QLineEdit(QStringLiteral("0"), this), new QLineEdit(QStringLiteral("999999"), this)},
      cmdFindSubAcc{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtDocNo{new QLineEdit(QStringLiteral("0"), this), new QLineEdit(QStringLiteral("999999"), this)},
      txtFromSTax(new QLineEdit(QStringLiteral("A"), this)),
      txtToSTax(new QLineEdit(QStringLiteral("Z"), this))
{
    auto* layout = new QGridLayout(this);
    int row = addFieldRows(layout, 0, {{"From Date:", dtpFromDate}, {"To Date:", dtpToDate}});
    // The account boxes are passed one by one because an array of CodeEdit pointers does not
    // convert to an array of QLineEdit pointers; txtSubAccID already has that type.
    row = addPairRows(layout, row, {"From A/C Code:", "To A/C Code:"}, {txtAccountID[0], txtAccountID[1]},
                      cmdFindAcc);
    row = addPairRows(layout, row, {"From Sub Ledger:", "To Sub Ledger:"}, txtSubAccID, cmdFindSubAcc);
    row = addLocationRows(layout, row);
    row = addFieldRows(layout, row, {{"From Doc No.:", txtDocNo[0]}, {"To Doc No.:", txtDocNo[1]}});
    row = addItemRows(layout, row);
    row = addFieldRows(layout, row, {{"From Tax Class:", txtFromSTax}, {"To:", txtToSTax}});
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
    // i is captured by value, so each button keeps its own box: 0 for the lower bound, 1 for the
    // upper.
    for (int i = 0; i < 2; ++i) {
        connect(cmdFindAcc[i], &QPushButton::clicked, this, [this, i] { findAccount(i); });
        connect(cmdFindSubAcc[i], &QPushButton::clicked, this, [this, i] { findSubAccount(i); });
    }
}

PurchaseRegisterDialog::Kind PurchaseRegisterDialog::kindOfCaption(const QString& caption)
{
    // The comparison includes case, so "Purchase Register" gives Returns.
    return caption == QLatin1String("PURCHASE REGISTER") ? Receipts : Returns;
}

void PurchaseRegisterDialog::setUp()
{
    setStockPeriod(openConnection(), dtpFromDate, dtpToDate);
    // A cleared lower box and all nines above make the widest account range the default.
    txtAccountID[0]->clear();
    txtAccountID[1]->setText(QStringLiteral("99-999-9999"));
    txtItemID[0]->clear();
    StockReportDialog::setUp();
    // The caption must be in place before this runs; changing it later does not by itself change
    // registerKind_.
    registerKind_ = kindOfCaption(window()->windowTitle());
}

// The lookups list only what occurs on this register's headers (`h`):
// `select` names the columns and `joins` the table that gives their names.
finder::Lookup PurchaseRegisterDialog::headerLookup(const QString& caption, const QString& select,
                                                    const QString& joins) const
{
    finder::Lookup lookup;
    lookup.caption = caption;
    // %1 stands in both places, so the selected columns are also the grouped ones and each
    // combination appears once. For Receipts, findLocation gives SELECT h.LocID, l.LocName FROM
    // ICRECH h JOIN ICLOC l ON l.LocID = h.LocID GROUP BY h.LocID, l.LocName. The arguments become
    // SQL as they stand, so callers pass fixed text and leave typed values to filterValues.
    lookup.dataMember = QStringLiteral("SELECT %1 FROM %2 h %3 GROUP BY %1")
                            .arg(select, registerKind_ == Receipts ? "ICRECH" : "ICRETH", joins);
    return lookup;
}

void PurchaseRegisterDialog::findAccount(int index)
{
    // The inner join leaves out an account that has no row in GLAMF.
    find(txtAccountID[index], headerLookup("Accounts", "h.AccountID, a.AccountName",
                                           "JOIN GLAMF a ON a.AccountID = h.AccountID"));
}

void PurchaseRegisterDialog::findSubAccount(int index)
{
    // The join matches account and sub ledger together, so a number used under two accounts gets
    // the right name for each. h.AccountID is carried as a third column, the one the filter below
    // names.
    finder::Lookup lookup =
        headerLookup("Sub Ledger", "h.SubAccID, s.SubAccName, h.AccountID",
                     "JOIN GLAMFSL s ON s.AccountID = h.AccountID AND s.SubAccID = h.SubAccID");
    // Both boxes list the entries of the lower account, bound as a value.
    lookup.filter = QStringLiteral("AccountID = ?");
    lookup.filterValues = {db::Value(txtAccountID[0]->text())};
    find(txtSubAccID[index], std::move(lookup));
}

void PurchaseRegisterDialog::findLocation(int index)
{
    find(txtLocID[index], headerLookup("Locations", "h.LocID, l.LocName", "JOIN ICLOC l ON l.LocID = h.LocID"));
}

common::ReportLaunch PurchaseRegisterDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = registerKind_ == Receipts ? "ICRec.rpt" : "ICRet.rpt";
    launch.reportTitle = registerKind_ == Receipts ? "Purchase Register" : "Purchase Return Register";
    // whole32 throws on a box that does not convert, so a bad number leaves the method before a
    // launch is returned. Account and item codes stay text.
    launch.parameters = {
        {"FROMDATE", widgets::reportDate(dtpFromDate->date())},
        {"TODATE", widgets::reportDate(dtpToDate->date())},
        {"FROMACCID", txtAccountID[0]->text()},
        {"TOACCID", txtAccountID[1]->text()},
        {"FROMSUBACCID", whole32(txtSubAccID[0]->text())},
        {"TOSUBACCID", whole32(txtSubAccID[1]->text())},
        {"FROMDOC", whole32(txtDocNo[0]->text())},
        {"TODOC", whole32(txtDocNo[1]->text())},
        {"FROMLOC", whole32(txtLocID[0]->text())},
        {"TOLOC", whole32(txtLocID[1]->text())},
        {"FROMITEM", txtItemID[0]->text()},
        {"TOITEM", txtItemID[1]->text()},
    };
    // The formula is joined to the one in the report file, which is why it starts with " and ".
    // With the defaults it limits {ICITEMV.Stax} to the range from A to Z. The typed classes
    // become part of formula syntax here, not parameters, so both must go through formulaText.
    launch.selection = common::ReportLaunch::Selection::AppendToFileOwn;
    launch.selectionFormula = " and {ICITEMV.Stax} in " + report::formulaText(txtFromSTax->text()) + " to "
                              + report::formulaText(txtToSTax->text());
    return launch;
}

}  // namespace inventory

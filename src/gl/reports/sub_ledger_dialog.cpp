/*
 * Serves five sub-ledger reports from one form: the position in the report list picks the file and
 * title from a table and decides which captions and boxes are shown. The constructor connects the
 * signals before setUp() fills the list, so showKind() already runs for the first entry. The first
 * account is copied into the second at each change, while the sub-ledger boxes are independent of
 * each other. printLaunch() reads the widgets at print time and sends the same six parameters for
 * every kind.
 */
#include "gl/reports/sub_ledger_dialog.h"

#include "core/decimal.h"
#include "gl/reports/ledger_lookups.h"
#include "gl/reports/ledger_period.h"
#include "gl/reports/unposted_right.h"
#include "widgets/code_edit.h"
#include "widgets/code_range.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"
#include "widgets/report_date.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLRPTS.ctlSubLed", SubLedgerDialog);

namespace {

// One row per report: the list caption, the report file and the title of the print. setUp() adds
// the captions in table order, and printLaunch() uses the chosen position as the index, so the
// rows can be reordered only with showKind() in mind, which treats position 0 apart.
struct SubLedgerKind {
    const char* entry;
    const char* file;
    const char* title;
};

// In list order: the position is the kind.
constexpr SubLedgerKind kSubLedgerKinds[] = {
    {"Single Sub Ledger", "GLSLedg.rpt", "Sub Ledger"},
    {"Dual Account Sub Ledger", "GLSLedg1.rpt", "Dual Sub Ledger"},
    {"Customer Ledger", "GLSLedg2.rpt", "Customer Ledger"},
    {"Party Ledger", "GLSLedg3.rpt", "Party Ledger"},
    {"Payable/Receivable Ledger", "GLSLedg4.rpt", "Payable/Receivable Ledger"},
};

// The number a sub-ledger box begins with, 0 when none; the reports take
// it as a double.
QVariant subLedgerNumber(const QString& text)
{
    // A text such as "12 A" gives 12.0 and an empty box 0.0, whereas the ageing dialog refuses a
    // text that is not a whole number.
    return core::Decimal::leading(text).toPlainString().toDouble();
}

}  // namespace

SubLedgerDialog::SubLedgerDialog(QWidget* parent)
    : ReportDialog(6270, 3945, parent),
      cboRpt(new QComboBox(this)),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      lblAcc1(new QLabel("From Account:", this)),
      lblAcc2(new QLabel("To Account:", this)),
      txtAccountID{widgets::CodeEdit::accountCode(this), widgets::CodeEdit::accountCode(this)},
      cmdFind{widgets::lookupButton(this), widgets::lookupButton(this)},
      Label5(new QLabel("From Sub Ledger:", this)),
      Label2(new QLabel("To Sub Ledger:", this)),
      txtSubAccID{new QLineEdit(this), new QLineEdit(this)},
      cmdFindDoc{widgets::lookupButton(this), widgets::lookupButton(this)},
      chkUnposted(new QCheckBox("Include Un-Posted", this)),
      cmdPrint(new QPushButton("&Print", this))
{
    // Stays hidden until setUp() knows the user's right; unchecked, it means posted lines only.
    chkUnposted->setVisible(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Report Type:", this), 0, 0);
    layout->addWidget(cboRpt, 0, 1, 1, 2);
    layout->addWidget(new QLabel("From Date:", this), 1, 0);
    layout->addWidget(dtpFromDate, 1, 1);
    layout->addWidget(new QLabel("To Date:", this), 2, 0);
    layout->addWidget(dtpToDate, 2, 1);
    // Each row holds caption, box and button in column order, and the rows start at 3 below the
    // report type and the dates. The captions are members because showKind() rewrites or hides
    // them.
    const std::array<std::array<QWidget*, 3>, 4> ranges = {{{lblAcc1, txtAccountID[0], cmdFind[0]},
                                                          {lblAcc2, txtAccountID[1], cmdFind[1]},
                                                          {Label5, txtSubAccID[0], cmdFindDoc[0]},
                                                          {Label2, txtSubAccID[1], cmdFindDoc[1]}}};
    int row = 3;
    for (const auto& fields : ranges) {
        for (int column = 0; column < 3; ++column)
            layout->addWidget(fields[column], row, column);
        ++row;
    }
    layout->addWidget(chkUnposted, row++, 0, 1, 3);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);
    setTabOrder(cboRpt, dtpFromDate);
    setTabOrder(dtpFromDate, dtpToDate);
    setTabOrder(dtpToDate, txtAccountID[0]);
    setTabOrder(txtAccountID[0], txtAccountID[1]);
    setTabOrder(txtAccountID[1], txtSubAccID[0]);
    setTabOrder(txtSubAccID[0], txtSubAccID[1]);
    setTabOrder(txtSubAccID[1], chkUnposted);
    connect(cboRpt, &QComboBox::currentIndexChanged, this, &SubLedgerDialog::showKind);
    // Every change of the first account, typed or looked up, is copied.
    connect(txtAccountID[0], &QLineEdit::textChanged, this,
            [this] { txtAccountID[1]->setText(txtAccountID[0]->text()); });
    for (int i = 0; i < 2; ++i) {
        txtSubAccID[i]->installEventFilter(this);
        connect(cmdFind[i], &QPushButton::clicked, this, [this, i] { findAccount(i); });
        connect(cmdFindDoc[i], &QPushButton::clicked, this, [this, i] { findParty(i); });
    }
    connect(cmdPrint, &QPushButton::clicked, this, &SubLedgerDialog::print);
}

void SubLedgerDialog::setUp()
{
    setLedgerPeriod(openConnection(), dtpFromDate, dtpToDate);
    // Set directly in the second box, so it stands until the first account changes and is copied
    // over it. A different second account must therefore be entered after the first.
    txtAccountID[1]->setText(QStringLiteral("99-999-9999"));
    txtSubAccID[0]->setText(QStringLiteral("1"));
    txtSubAccID[1]->setText(QStringLiteral("999999"));
    // Adding the first entry to the empty list makes it current and so calls showKind(0). The
    // setCurrentIndex(0) below then changes nothing and sends no further signal.
    for (const SubLedgerKind& kind : kSubLedgerKinds)
        cboRpt->addItem(kind.entry);
    cboRpt->setCurrentIndex(0);
    chkUnposted->setVisible(mayPrintUnposted(connection(), auditUser()));
}

// The first kind ranges over accounts and parties; the others name two
// accounts and one party, and keep the hidden To box as it was.
void SubLedgerDialog::showKind(int position)
{
    // Position 0 is "Single Sub Ledger", the one kind with a party range. With the others
    // printLaunch() still reads the hidden box, so its opening 999999 goes out as TOSUBACCID
    // unless it was changed before.
    const bool single = position == 0;
    lblAcc1->setText(single ? "From Account:" : "First Account:");
    lblAcc2->setText(single ? "To Account:" : "Second Account:");
    Label5->setText(single ? "From Sub Ledger:" : "Sub Ledger:");
    txtSubAccID[1]->setVisible(single);
    cmdFindDoc[1]->setVisible(single);
    Label2->setVisible(single);
}

// Entering a sub-ledger box selects its text, so that typing replaces it;
// after the focus event, which a mouse press would otherwise undo.
bool SubLedgerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (QLineEdit* box : txtSubAccID) {
            // The selection ends with the text, so a length of 100 simply takes in all of a
            // shorter entry. The box is the timer's context, so nothing runs if it is destroyed
            // before the timer fires.
            if (watched == box)
                QTimer::singleShot(0, box, [box] { box->setSelection(0, 100); });
        }
    }
    return ReportDialog::eventFilter(watched, event);
}

void SubLedgerDialog::findAccount(int index)
{
    // Offers the accounts with SubLedger=1, the opposite of the filter in LedgerDialog. The focus
    // returns to the box when the lookup gives false.
    const finder::Lookup lookup = accountLookup(QStringLiteral("SubLedger=1"), txtAccountID[index]->text(), window());
    if (!finder::lookUpInto(txtAccountID[index], finder_, connection(), lookup))
        txtAccountID[index]->setFocus();
}

finder::Lookup SubLedgerDialog::partyLookup(int index) const
{
    // Both account boxes limit the parties here, while the ageing dialog uses its From account
    // alone. The lower and upper bounds are bound to the two question marks in that order, and the
    // index only chooses the number the lookup opens on.
    return subLedgerLookup(QStringLiteral("AccountID BETWEEN ? AND ?"),
                           {widgets::lowerCodeBound(txtAccountID[0]->text()), widgets::upperCodeBound(txtAccountID[1]->text())},
                           txtSubAccID[index]->text(), window());
}

void SubLedgerDialog::findParty(int index)
{
    if (!finder::lookUpInto(txtSubAccID[index], finder_, connection(), partyLookup(index)))
        txtSubAccID[index]->setFocus();
}

common::ReportLaunch SubLedgerDialog::printLaunch() const
{
    // With nothing selected the index is -1, which is raised to 0 and prints the first kind. The
    // upper limit 4 is the last of the five table rows and has to grow with the table.
    const SubLedgerKind& kind = kSubLedgerKinds[qBound(0, cboRpt->currentIndex(), 4)];
    common::ReportLaunch launch;
    launch.reportSource = kind.file;
    launch.reportTitle = kind.title;
    launch.parameters = {
        {"FROMDATE", widgets::reportDate(dtpFromDate->date())},
        {"TODATE", widgets::reportDate(dtpToDate->date())},
        {"FROMACCID", txtAccountID[0]->text()},
        {"TOACCID", txtAccountID[1]->text()},
        {"FROMSUBACCID", subLedgerNumber(txtSubAccID[0]->text())},
        {"TOSUBACCID", subLedgerNumber(txtSubAccID[1]->text())},
    };
    // Without the check mark the launch is narrowed to posted lines, whichever of the five files
    // was chosen.
    if (!chkUnposted->isChecked())
        selectPostedOnly(launch);
    return launch;
}

void SubLedgerDialog::print()
{
    // Connection and launch are both obtained inside the callback, so an error from either arises
    // within trapPrint().
    trapPrint([this] { launcher_.launch(printConnection(), printLaunch()); });
}

}  // namespace gl

/*
 * Collects the arguments of the ageing report in one form and turns them into a launch. The
 * constructor builds and wires the boxes, setUp() then puts in the opening values, and from there
 * on the widgets hold everything the user enters; printLaunch() reads them afresh for each print.
 * The lookup buttons write into the box beside them. The parameters stand in the order in which
 * ageingRows() of the report source reads its arguments, so keep the two lists in step.
 */
#include "gl/reports/ageing_dialog.h"

#include "core/strict_whole_number.h"
#include "gl/reports/ledger_lookups.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"
#include "widgets/report_date.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdint>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLRPTS.ctlGLAGRpt", AgeingDialog);

namespace {

// A box that follows another: each change of the first is copied into the
// second, whose text is then selected so that typing there replaces it;
// once the key that changed the first is done with, which would undo it.
void followAgeingBox(QLineEdit* first, QLineEdit* second)
{
    // With an input mask text() drops the blanks, while displayText() keeps them, so the copy and
    // the selected length cover the whole box. The second box is the context of both the
    // connection and the timer, so neither runs once it is destroyed. Whatever the second box held
    // is replaced at each change of the first, so an upper value has to be typed last.
    QObject::connect(first, &QLineEdit::textChanged, second, [first, second] {
        second->setText(first->displayText());
        QTimer::singleShot(0, second, [second] { second->setSelection(0, int(second->displayText().size())); });
    });
}

}  // namespace

AgeingDialog::AgeingDialog(QWidget* parent)
    : ReportDialog(6450, 4500, parent),
      dtpToDate(new widgets::DatePicker(this)),
      txtAccountID{widgets::CodeEdit::accountCode(this), widgets::CodeEdit::accountCode(this)},
      cmdFind{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtSubAccID{new QLineEdit(this), new QLineEdit(this)},
      cmdFindDoc{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtDescp(new QLineEdit(this)),
      txtA1{new QLineEdit("15", this), new QLineEdit("30", this), new QLineEdit("45", this), new QLineEdit("60", this)},
      txtLast(new QLineEdit("60 And Over", this)),
      cboAccType(new QComboBox(this)),
      chkHLV(new QCheckBox("Higher Level ID", this)),
      cmdPrint(new QPushButton("&Print", this))
{
    QPalette menuColoured = txtLast->palette();
    menuColoured.setColor(QPalette::Base, palette().color(QPalette::Window));
    txtLast->setPalette(menuColoured);
    cboAccType->addItems({"Debitors", "Creditors"});

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("As of Date:", this), 0, 0);
    layout->addWidget(dtpToDate, 0, 1);
    const std::pair<const char*, std::pair<QLineEdit*, QPushButton*>> ranges[] = {
        {"From Account:", {txtAccountID[0], cmdFind[0]}}, {"To Account:", {txtAccountID[1], cmdFind[1]}},
        {"From Sub Ledger:", {txtSubAccID[0], cmdFindDoc[0]}}, {"To Sub Ledger:", {txtSubAccID[1], cmdFindDoc[1]}}};
    int row = 1;
    // The row counter runs on through the blocks below: the ranges take rows 1 to 4, the
    // description 5, the periods 6, and the buttons end up on 9. A range added to the table moves
    // the rest down by itself.
    for (const auto& [caption, boxAndButton] : ranges) {
        layout->addWidget(new QLabel(caption, this), row, 0);
        layout->addWidget(boxAndButton.first, row, 1);
        layout->addWidget(boxAndButton.second, row++, 2);
    }
    layout->addWidget(new QLabel("Description:", this), row, 0);
    layout->addWidget(txtDescp, row++, 1, 1, 2);
    auto* periods = new QHBoxLayout;
    for (QLineEdit* bound : txtA1)
        periods->addWidget(bound);
    periods->addWidget(txtLast);
    layout->addWidget(new QLabel("Aging Periods:", this), row, 0);
    layout->addLayout(periods, row++, 1, 1, 2);
    layout->addWidget(new QLabel("Report For:", this), row, 0);
    layout->addWidget(cboAccType, row++, 1);
    layout->addWidget(chkHLV, row++, 1);
    layout->addWidget(cmdPrint, row, 1);
    layout->addWidget(cmdClose, row, 2);

    // This is also the path of the Enter key, since eventFilter() calls focusNextChild(). It
    // differs from the grid in one place: the check box comes after Close.
    QWidget* order[] = {dtpToDate, txtAccountID[0], txtAccountID[1], txtSubAccID[0], txtSubAccID[1], txtDescp,
                        txtA1[0],  txtA1[1],        txtA1[2],        txtA1[3],       txtLast,        cboAccType,
                        cmdPrint,  cmdClose,        chkHLV};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    for (QWidget* field : {static_cast<QWidget*>(dtpToDate), static_cast<QWidget*>(txtAccountID[0]),
                           static_cast<QWidget*>(txtAccountID[1]), static_cast<QWidget*>(txtSubAccID[0]),
                           static_cast<QWidget*>(txtSubAccID[1]), static_cast<QWidget*>(txtDescp)})
        field->installEventFilter(this);
    for (QLineEdit* bound : txtA1) {
        bound->installEventFilter(this);
        // A change in any of the four bounds rewrites the last box, but only the fourth supplies
        // the number: 90 there gives "90 And Over". The connection is made after the boxes got
        // their first texts, so the constructor's "60 And Over" has to match the opening 60 by
        // itself.
        connect(bound, &QLineEdit::textChanged, txtLast,
                [this] { txtLast->setText(txtA1[3]->text() + QStringLiteral(" And Over")); });
    }
    followAgeingBox(txtAccountID[0], txtAccountID[1]);
    followAgeingBox(txtSubAccID[0], txtSubAccID[1]);
    for (int i = 0; i < 2; ++i) {
        connect(cmdFind[i], &QPushButton::clicked, this, [this, i] { findAccount(i); });
        connect(cmdFindDoc[i], &QPushButton::clicked, this, [this, i] { findParty(i); });
    }
    // The launch is built inside the callback, so an error that printLaunch() throws for a bad
    // number arises within trapPrint().
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { trapPrint([this] { launcher_.launch(printConnection(), printLaunch()); }); });
}

void AgeingDialog::setUp()
{
    dtpToDate->setDate(QDate::currentDate());
    txtAccountID[1]->setText(QStringLiteral("99-999-9999"));
    // The lower box must be set before the upper one: its change is copied across by
    // followAgeingBox(), and 9999999 then replaces the copied 0. The other way round the range
    // would open as 0 to 0.
    txtSubAccID[0]->setText(QStringLiteral("0"));
    txtSubAccID[1]->setText(QStringLiteral("9999999"));
    cboAccType->setCurrentIndex(0);
}

// Enter in the fields that watch it moves to the next field and types
// nothing. Not through a Tab key: in the date picker Tab steps through the
// parts of the date first.
bool AgeingDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return ReportDialog::eventFilter(watched, event);
}

void AgeingDialog::findAccount(int index)
{
    // The empty filter puts no condition on the accounts, whereas the ledger dialogs filter on
    // SubLedger. If the lookup returns false, the focus goes back to the box.
    const finder::Lookup lookup = accountLookup(QString(), txtAccountID[index]->text(), window());
    if (!finder::lookUpInto(txtAccountID[index], finder_, connection(), lookup))
        txtAccountID[index]->setFocus();
}

finder::Lookup AgeingDialog::partyLookup(int index) const
{
    // Both party buttons filter on the From account, the one beside the To box included; the index
    // only picks the number the lookup opens on. The account is passed as the value for the
    // question mark and does not become part of the condition text.
    return subLedgerLookup(QStringLiteral("AccountID = ?"), {txtAccountID[0]->text()}, txtSubAccID[index]->text(),
                           window());
}

void AgeingDialog::findParty(int index)
{
    if (!finder::lookUpInto(txtSubAccID[index], finder_, connection(), partyLookup(index)))
        txtSubAccID[index]->setFocus();
}

common::ReportLaunch AgeingDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = chkHLV->isChecked() ? "GLAG1.rpt" : "GLAG.rpt";
    launch.reportTitle = "General Ledger Aging";
    // Strict conversion: a text such as "15.5" throws here, and the launch is then not returned at
    // all.
    const auto whole = [](const QLineEdit* box) { return QVariant::fromValue(core::strictWholeNumber(box->text())); };
    // The list position goes out as a 16-bit number, 0 for the first entry and 1 for "Creditors",
    // and ageingRows() tests its eleventh argument for 1. Reordering the entries of cboAccType
    // would therefore swap the two reports.
    launch.parameters = {
        {"@AsOfDate", widgets::reportDate(dtpToDate->date())},
        {"@FromAcc", txtAccountID[0]->text()},
        {"@ToAcc", txtAccountID[1]->text()},
        {"@FromSubAcc", whole(txtSubAccID[0])},
        {"@ToSubAcc", whole(txtSubAccID[1])},
        {"@Descp", txtDescp->text()},
        {"@A1", whole(txtA1[0])},
        {"@A2", whole(txtA1[1])},
        {"@A3", whole(txtA1[2])},
        {"@A4", whole(txtA1[3])},
        {"@AccType", QVariant::fromValue<std::int16_t>(static_cast<std::int16_t>(cboAccType->currentIndex()))},
    };
    return launch;
}

}  // namespace gl

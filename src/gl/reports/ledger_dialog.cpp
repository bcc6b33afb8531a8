/*
 * Gathers a period, an account range and two switches and hands them to one of two report files.
 * Once the constructor has wired the fields, setUp() supplies the opening period, the highest
 * upper account and the visibility of the unposted box, and the event filter then makes the To box
 * follow the From box. printLaunch() reads the widgets at print time and restricts the report to
 * posted lines unless the unposted box is checked.
 */
#include "gl/reports/ledger_dialog.h"

#include "finder/lookup.h"
#include "gl/reports/ledger_lookups.h"
#include "gl/reports/ledger_period.h"
#include "gl/reports/unposted_right.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"
#include "widgets/report_date.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cstdint>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLRPTS.ctlLedger", LedgerDialog);

namespace {

const QString kHighestAccount = QStringLiteral("99-999-9999");

}  // namespace

LedgerDialog::LedgerDialog(QWidget* parent)
    : ReportDialog(5730, 3675, parent),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtAccountID{widgets::CodeEdit::accountCode(this), widgets::CodeEdit::accountCode(this)},
      cmdFind{widgets::lookupButton(this), widgets::lookupButton(this)},
      Check1(new QCheckBox("Show Other (Debit/Credit) affects", this)),
      chkUnposted(new QCheckBox("Include Un-Posted", this)),
      cmdPrint(new QPushButton("&Print", this))
{
    // Hidden until setUp() has looked up the user's right. The box starts unchecked, which
    // printLaunch() takes as posted lines only.
    chkUnposted->setVisible(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("From Date:", this), 0, 0);
    layout->addWidget(dtpFromDate, 0, 1);
    layout->addWidget(new QLabel("To Date:", this), 1, 0);
    layout->addWidget(dtpToDate, 1, 1);
    layout->addWidget(new QLabel("From Account:", this), 2, 0);
    layout->addWidget(txtAccountID[0], 2, 1);
    layout->addWidget(cmdFind[0], 2, 2);
    layout->addWidget(new QLabel("To Account:", this), 3, 0);
    layout->addWidget(txtAccountID[1], 3, 1);
    layout->addWidget(cmdFind[1], 3, 2);
    layout->addWidget(Check1, 4, 0, 1, 3);
    layout->addWidget(chkUnposted, 5, 0, 1, 3);
    layout->addWidget(cmdPrint, 6, 1);
    layout->addWidget(cmdClose, 6, 2);
    setTabOrder(dtpFromDate, dtpToDate);
    setTabOrder(dtpToDate, txtAccountID[0]);
    setTabOrder(txtAccountID[0], txtAccountID[1]);
    setTabOrder(txtAccountID[1], Check1);
    txtAccountID[0]->installEventFilter(this);
    for (int i = 0; i < 2; ++i)
        connect(cmdFind[i], &QPushButton::clicked, this, [this, i] { findAccount(i); });
    connect(cmdPrint, &QPushButton::clicked, this, &LedgerDialog::print);
}

void LedgerDialog::setUp()
{
    setLedgerPeriod(openConnection(), dtpFromDate, dtpToDate);
    // This opening value stands until the user leaves the From box, when the event filter replaces
    // it with the lower code.
    txtAccountID[1]->setText(kHighestAccount);
    chkUnposted->setVisible(mayPrintUnposted(connection(), auditUser()));
}

// Leaving the From box for another field of the dialog copies it into the
// To box: one account unless the user types another upper code.
bool LedgerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtAccountID[0] && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a context menu also takes the focus away, but the
        // user comes back to the same box, so an upper code already typed must survive that. On
        // other exits the copy is made whether From has changed or not: leaving it with
        // 12-001-0001 puts 12-001-0001 into To.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtAccountID[1]->setText(txtAccountID[0]->text());
    }
    return ReportDialog::eventFilter(watched, event);
}

void LedgerDialog::findAccount(int index)
{
    // Offers the accounts with SubLedger=0; SubLedgerDialog asks for those with 1. A false result
    // puts the focus back into the box.
    const finder::Lookup lookup = accountLookup(QStringLiteral("SubLedger=0"), txtAccountID[index]->text(), window());
    if (!finder::lookUpInto(txtAccountID[index], finder_, connection(), lookup))
        txtAccountID[index]->setFocus();
}

common::ReportLaunch LedgerDialog::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = Check1->isChecked() ? "GLLedgO.rpt" : "GLLedg.rpt";
    launch.reportTitle = "General Ledger";
    // The form has no sub-ledger boxes, so a fixed range of 0 to 99999 is sent. The upper end
    // needs the 32-bit type, as 16 bits stop at 32767.
    launch.parameters = {
        {"FROMDATE", widgets::reportDate(dtpFromDate->date())},
        {"TODATE", widgets::reportDate(dtpToDate->date())},
        {"FROMACCID", txtAccountID[0]->text()},
        {"TOACCID", txtAccountID[1]->text()},
        {"FROMSUBACCID", QVariant::fromValue<std::int16_t>(0)},
        {"TOSUBACCID", QVariant::fromValue<std::int32_t>(99999)},
    };
    // The restriction is added to the finished launch, so it applies to both report files alike.
    if (!chkUnposted->isChecked())
        selectPostedOnly(launch);
    return launch;
}

void LedgerDialog::print()
{
    trapPrint([this] { launcher_.launch(printConnection(), printLaunch()); });
}

}  // namespace gl

/*
 * Lets the user pick a kind of trial, its ranges and options, then prints it or repairs vouchers
 * that do not balance. The selected row of cboLevel is the kind, and each change of row runs
 * applyKindRules, which shows or enables the fields for it. print() gathers the fields through
 * choices(), has trialBalanceLaunch turn them into a launch and hands that to launcher_, unless
 * the repair box is both offered and ticked. The constructor builds and connects the widgets and
 * setUp fills them later, so the default values already pass through the connected slots.
 */
#include "gl/reports/trial_balance_dialog.h"

#include "common/company.h"
#include "core/error.h"
#include "finder/lookup.h"
#include "gl/reports/pad_account_range.h"
#include "gl/reports/trial_balance_repair.h"
#include "platform/prompts/prompts.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvGLRPTS.ctlTrial", TrialBalanceDialog);

TrialBalanceDialog::TrialBalanceDialog(QWidget* parent)
    : ReportDialog(8340, 4980, parent),
      cboLevel(new QListWidget(this)),
      dtpFromDate(new widgets::DatePicker(this)),
      dtpToDate(new widgets::DatePicker(this)),
      txtAccountID{widgets::CodeEdit::accountCode(this), widgets::CodeEdit::accountCode(this)},
      cmdFind{widgets::lookupButton(this), widgets::lookupButton(this)},
      txtSubAccID{new QLineEdit(this), new QLineEdit(this)},
      cmdFindDoc{widgets::lookupButton(this), widgets::lookupButton(this)},
      cboBalType(new QComboBox(this)),
      chkZero(new QCheckBox("Include Zero Balances", this)),
      chkFix(new QCheckBox("Fix out of balance documents", this)),
      Frame1(new QGroupBox("Report Page", this)),
      optRptType{new QRadioButton("Landscape", Frame1), new QRadioButton("Portrait", Frame1)},
      pBar(new QProgressBar(this)),
      cmdPrint(new QPushButton("&Print", this))
{
    // Both start hidden: applyKindRules shows chkFix when the kind and user allow a repair, and
    // repairOutOfBalance shows pBar only while it works.
    chkFix->setVisible(false);
    pBar->setVisible(false);
    auto* page = new QVBoxLayout(Frame1);
    page->addWidget(optRptType[0]);
    page->addWidget(optRptType[1]);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Report:", this), 0, 0);
    layout->addWidget(cboLevel, 1, 0, 9, 1);
    const std::pair<const char*, QWidget*> fields[] = {
        {"From Date:", dtpFromDate},           {"To Date:", dtpToDate},
        {"From Account:", txtAccountID[0]},    {"To Account:", txtAccountID[1]},
        {"From Sub Ledger:", txtSubAccID[0]},  {"To Sub Ledger:", txtSubAccID[1]},
        {"Balance Type:", cboBalType}};
    // Runs parallel to fields: the entry at the same index is that row's lookup button, or null
    // where the row has none. A row added to one array must be added to the other, and the loop's
    // 7 raised with them.
    const std::array<QPushButton*, 7> buttons{nullptr, nullptr, cmdFind[0], cmdFind[1], cmdFindDoc[0], cmdFindDoc[1],
                                              nullptr};
    for (int row = 0; row < 7; ++row) {
        layout->addWidget(new QLabel(fields[row].first, this), row, 1);
        layout->addWidget(fields[row].second, row, 2);
        if (buttons[row])
            layout->addWidget(buttons[row], row, 3);
    }
    layout->addWidget(chkZero, 7, 2);
    layout->addWidget(chkFix, 8, 2);
    layout->addWidget(Frame1, 0, 4, 3, 1);
    layout->addWidget(pBar, 9, 1, 1, 4);
    layout->addWidget(cmdPrint, 10, 3);
    layout->addWidget(cmdClose, 10, 4);

    // The event filter gives these four boxes the F5 key, which leads to the same two find methods
    // as the buttons beside them.
    for (int i = 0; i < 2; ++i) {
        txtAccountID[i]->installEventFilter(this);
        txtSubAccID[i]->installEventFilter(this);
        connect(cmdFind[i], &QPushButton::clicked, this, [this, i] { findAccount(i); });
        connect(cmdFindDoc[i], &QPushButton::clicked, this, [this, i] { findSubLedger(i); });
    }
    connect(cboLevel, &QListWidget::currentRowChanged, this, &TrialBalanceDialog::applyKindRules);
    // A change in the From box overwrites whatever the To box holds, so a different upper end has
    // to be entered after the lower one. textChanged also fires for text set by code, not just for
    // typing.
    connect(txtAccountID[0], &QLineEdit::textChanged, this,
            [this](const QString& text) { txtAccountID[1]->setText(padAccountRange(text)); });
    connect(txtSubAccID[0], &QLineEdit::textChanged, txtSubAccID[1], &QLineEdit::setText);
    connect(cmdPrint, &QPushButton::clicked, this, &TrialBalanceDialog::print);
}

void TrialBalanceDialog::setUp()
{
    cboLevel->addItems(trialKindNames());
    // Moving to row 2 emits currentRowChanged, so applyKindRules has already set the fields for
    // Level3 when the user first sees them: zero box and page frame on, sub-ledger boxes disabled.
    cboLevel->setCurrentRow(int(TrialKind::Level3));
    common::Company company;
    company.setConnection(openConnection());
    // A core::Error from storeOptions is swallowed so that the defaults below are still filled in.
    try {
        company.storeOptions();
    } catch (const core::Error&) {
        // The print reports a connection that does not open.
    }
    dtpFromDate->setDate(QDate::currentDate());
    dtpToDate->setDate(QDate::currentDate());
    txtAccountID[1]->setText(QStringLiteral("99-999-9999"));
    // The order matters: setting the From box copies "0" into the To box through textChanged, and
    // only then does the To box get its own upper end. Swapped, the range would start out as 0 to
    // 0.
    txtSubAccID[0]->setText(QStringLiteral("0"));
    txtSubAccID[1]->setText(QStringLiteral("9999999"));
    cboBalType->addItems({"Both", "Only Debit", "Only Credit"});
    cboBalType->setCurrentIndex(0);
    optRptType[1]->setChecked(true);
}

TrialKind TrialBalanceDialog::kind() const
{
    // Without a selected row currentRow() is -1, which qMax raises to 0, so the cast yields Level1
    // and not a value outside the enum. The cast also relies on the list entries standing in the
    // order of TrialKind.
    return TrialKind(qMax(0, cboLevel->currentRow()));
}

// Hiding or disabling a field keeps its value, and choices() reads it all the same, so a tick or
// text carries over when the user moves from one kind to another.
void TrialBalanceDialog::applyKindRules()
{
    const TrialKindRules rules = trialKindRules(kind(), auditUser());
    chkFix->setVisible(rules.repairBox);
    Frame1->setVisible(rules.orientation);
    chkZero->setVisible(rules.zeroBox);
    for (int i = 0; i < 2; ++i) {
        txtSubAccID[i]->setEnabled(rules.subLedgers);
        cmdFindDoc[i]->setEnabled(rules.subLedgers);
    }
}

// F5 released without Shift, Ctrl or Alt opens the box's lookup.
bool TrialBalanceDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only these three modifiers are kept, so another flag, such as the one for the keypad,
        // does not stop the key.
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // A key held down produces repeated releases marked as auto-repeat; skipping them means
        // one press opens one lookup.
        if (key->key() == Qt::Key_F5 && held == Qt::NoModifier && !key->isAutoRepeat()) {
            for (int i = 0; i < 2; ++i) {
                if (watched == txtAccountID[i])
                    findAccount(i);
                else if (watched == txtSubAccID[i])
                    findSubLedger(i);
            }
        }
    }
    // The key is not consumed here, even after a lookup: the base class decides whether the box
    // still receives it.
    return ReportDialog::eventFilter(watched, event);
}

void TrialBalanceDialog::findAccount(int index)
{
    finder::Lookup lookup;
    lookup.caption = QStringLiteral("Chart of Account");
    lookup.dataMember = QStringLiteral("GLAMF");
    // For "Sub Trial" the lookup is narrowed to accounts whose SubLedger is 1; the other kinds set
    // no filter.
    if (kind() == TrialKind::SubTrial)
        lookup.filter = QStringLiteral("SubLedger=1");
    lookup.initKeyValue = txtAccountID[index]->text();
    lookup.owner = window();
    finder::lookUpInto(txtAccountID[index], finder_, connection(), lookup);
}

// Not limited to the chosen accounts, and without the account lookup's filter.
void TrialBalanceDialog::findSubLedger(int index)
{
    finder::Lookup lookup;
    lookup.caption = QStringLiteral("Sub Ledgers");
    lookup.dataMember = QStringLiteral("GLAMFSL");
    lookup.initKey = 1;
    lookup.initKeyValue = txtSubAccID[index]->text();
    lookup.returnField = 1;
    lookup.owner = window();
    finder::lookUpInto(txtSubAccID[index], finder_, connection(), lookup);
}

TrialBalanceChoices TrialBalanceDialog::choices() const
{
    // Filled by position, so the order must follow the members of TrialBalanceChoices. The combo
    // index serves directly as balanceType: 0 both, 1 debit, 2 credit. Landscape is the first
    // radio button.
    return {kind(),
            dtpFromDate->date(),
            dtpToDate->date(),
            txtAccountID[0]->text(),
            txtAccountID[1]->text(),
            txtSubAccID[0]->text(),
            txtSubAccID[1]->text(),
            cboBalType->currentIndex(),
            chkZero->isChecked(),
            optRptType[0]->isChecked()};
}

void TrialBalanceDialog::print()
{
    // Only a box shown for this kind and ticked repairs; a tick left from
    // "Out of Balance Docs." never turns another kind's print into one.
    const bool repair = chkFix->isChecked() && trialKindRules(kind(), auditUser()).repairBox;
    trapPrint([this, repair] {
        if (repair)
            repairOutOfBalance();
        else
            launcher_.launch(printConnection(), trialBalanceLaunch(choices()));
    });
    // Cleared once trapPrint returns, whichever way the print went, so each repair needs a fresh
    // tick.
    chkFix->setChecked(false);
}

void TrialBalanceDialog::repairOutOfBalance()
{
    const OutOfBalanceRepair repair(printConnection());
    // Read once, before the question, so the count the user agrees to is the very list repaired,
    // even if OutOfTrial changes while the question is open.
    const std::vector<std::int64_t> listed = repair.listed();
    const QString title = window()->windowTitle();
    if (listed.empty()) {
        platform::Prompts::message("No voucher is out of balance.", title, platform::MessageIcon::Information);
        return;
    }
    const QString question =
        listed.size() == 1
            ? QStringLiteral("1 voucher is out of balance. Change its last line so that it adds up to 0?")
            : QStringLiteral("%1 vouchers are out of balance. Change the last line of each so that it adds up to 0?")
                  .arg(listed.size());
    if (!widgets::confirm(this, question))
        return;
    // The range is the number of vouchers listed, and repairAll reports 1, 2, 3 and so on, so the
    // bar is full after the last one.
    pBar->setRange(0, int(listed.size()));
    pBar->setValue(0);
    pBar->setVisible(true);
    // A voucher found balanced when it is read again counts in neither number. With 5 listed, 3
    // repaired and 1 left, the fifth already added up to 0 by the time its turn came.
    const OutOfBalanceRepair::Outcome outcome = repair.repairAll(listed, [this](int done) { pBar->setValue(done); });
    pBar->setVisible(false);
    platform::Prompts::message(QStringLiteral("Vouchers repaired: %1. Left as they were: %2.")
                                   .arg(outcome.repaired)
                                   .arg(outcome.left),
                               title, platform::MessageIcon::Information);
}

}  // namespace gl

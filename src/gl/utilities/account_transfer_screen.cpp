/*
 * Lets the user pick voucher lines by account, party, dates, book and document range, lists them
 * with totals, and moves them to another account. The boxes are read into one TransferSelection,
 * which the store turns into its queries, so listing, counting and moving share the same criteria.
 * Moving goes through a target check, a question with the line count, the move itself and a fresh
 * listing. Stores are made for the single operation on the host's connection, and without a
 * connection listing and moving do nothing.
 */
#include "gl/utilities/account_transfer_screen.h"

#include "core/amount_format.h"
#include "core/date_formats.h"
#include "core/leading_number.h"
#include "finder/lookup.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvUTILS.ctlAccEdit", AccountTransferScreen);

namespace {

QLineEdit* totalBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit("0.00", parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// The account and sub-ledger boxes of one side with their lookup buttons,
// on the first row of its frame; the boxes are named `prefix` + AccountID
// and SubAccID for the host.
void addAccountRow(QGroupBox* frame, QGridLayout* layout, const QString& prefix, widgets::CodeEdit*& account,
                   QPushButton*& findAccount, QLineEdit*& party, QPushButton*& findParty)
{
    // The widget pointers come in by reference because the screen's members have no value until
    // they are assigned here. The frame is the parent of all four widgets and so deletes them.
    account = widgets::CodeEdit::accountCode(frame);
    account->setObjectName(prefix + "AccountID");
    findAccount = widgets::lookupButton(frame);
    party = new QLineEdit(frame);
    party->setObjectName(prefix + "SubAccID");
    findParty = widgets::lookupButton(frame);
    layout->addWidget(new QLabel("Account ID:", frame), 0, 0);
    layout->addWidget(account, 0, 1);
    layout->addWidget(findAccount, 0, 2);
    layout->addWidget(new QLabel("Sub Ledger ID:", frame), 0, 3);
    layout->addWidget(party, 0, 4);
    layout->addWidget(findParty, 0, 5);
}

// A blank box must stay apart from the number 0: blank means no limit was given, while a typed 0
// is a real bound.
std::optional<std::int64_t> documentNumber(const QLineEdit* box)
{
    if (box->text().trimmed().isEmpty())
        return std::nullopt;
    return core::leadingNumber(box->text());
}

}  // namespace

AccountTransferScreen::AccountTransferScreen(QWidget* parent) : ModuleControl(parent)
{
    auto* source = new QGroupBox("Find Transactions for Account", this);
    auto* sourceLayout = new QGridLayout(source);
    // This takes row 0 of the source frame, columns 0 to 5, so the date, book and document boxes
    // start at row 1 of the same layout.
    addAccountRow(source, sourceLayout, "txtSource", txtSourceAccountID, cmdFindSource, txtSourceSubAccID,
                  cmdFindSourceSID);
    dtpFromDate = new widgets::DatePicker(QDate::currentDate(), source);
    dtpToDate = new widgets::DatePicker(QDate::currentDate(), source);
    cboBookID = new QComboBox(source);
    // Editable so that a book can be typed, and so that the box can be left blank to take every
    // book.
    cboBookID->setEditable(true);
    txtFirstDoc = new QLineEdit(source);
    txtLastDoc = new QLineEdit(source);
    sourceLayout->addWidget(new QLabel("From Date:", source), 1, 0);
    sourceLayout->addWidget(dtpFromDate, 1, 1);
    sourceLayout->addWidget(new QLabel("To Date:", source), 1, 3);
    sourceLayout->addWidget(dtpToDate, 1, 4);
    sourceLayout->addWidget(new QLabel("Book ID:", source), 2, 0);
    sourceLayout->addWidget(cboBookID, 2, 1);
    sourceLayout->addWidget(new QLabel("From Document:", source), 2, 3);
    sourceLayout->addWidget(txtFirstDoc, 2, 4);
    sourceLayout->addWidget(new QLabel("To", source), 2, 5);
    sourceLayout->addWidget(txtLastDoc, 2, 6);

    auto* target = new QGroupBox("Move to Account", this);
    addAccountRow(target, new QGridLayout(target), "txtTarget", txtTargetAccountID, cmdFindTarget, txtTargetSubAccID,
                  cmdFindTargetSID);

    cmdRefresh = new QPushButton("Show Transactions", this);
    cmdSave = new QPushButton("Process ...", this);
    cmdClose = new QPushButton("&Close", this);
    // The 13 columns, these headings, the cells array in showTransactions and its loop limit must
    // change together. The alignment there also relies on Debit and Credit being columns 11 and
    // 12.
    lstFinder = new QTableWidget(0, 13, this);
    lstFinder->setObjectName("lstFinder");
    lstFinder->setHorizontalHeaderLabels({"BookID", "ConfigID", "DocNo", "DocMonth", "DocDate", "BookName",
                                          "AccountID", "SubAccID", "AccountName", "SubAccName", "Narration",
                                          "Debit", "Credit"});
    lstFinder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstFinder->verticalHeader()->hide();
    // No column narrower than its heading.
    lstFinder->resizeColumnsToContents();
    // The totals are read-only and are filled by showTransactions alone; until then they show
    // 0.00.
    txtTotalDr = totalBox(this, "txtTotalDr");
    txtTotalCr = totalBox(this, "txtTotalCr");
    txtOutOf = totalBox(this, "txtOutOf");

    auto* layout = new QGridLayout(this);
    layout->addWidget(source, 0, 0, 1, 6);
    layout->addWidget(target, 1, 0, 1, 6);
    layout->addWidget(cmdRefresh, 2, 3);
    layout->addWidget(cmdSave, 2, 4);
    layout->addWidget(cmdClose, 2, 5);
    layout->addWidget(lstFinder, 3, 0, 1, 6);
    layout->addWidget(new QLabel("Total Debit:", this), 4, 0);
    layout->addWidget(txtTotalDr, 4, 1);
    layout->addWidget(new QLabel("Total Credit:", this), 4, 2);
    layout->addWidget(txtTotalCr, 4, 3);
    layout->addWidget(new QLabel("Balance:", this), 4, 4);
    layout->addWidget(txtOutOf, 4, 5);
    setDesignSize(12000, 7500);

    connect(cmdRefresh, &QPushButton::clicked, this, &AccountTransferScreen::showTransactions);
    connect(cmdSave, &QPushButton::clicked, this, &AccountTransferScreen::process);
    // The lambdas hand over the box itself, so its text is read when the button is clicked and not
    // when the screen is built.
    connect(cmdFindSource, &QPushButton::clicked, this, [this] { findAccount(txtSourceAccountID); });
    connect(cmdFindTarget, &QPushButton::clicked, this, [this] { findAccount(txtTargetAccountID); });
    // A party id has meaning only under its account, so the account box of the same side goes
    // along to narrow the list.
    connect(cmdFindSourceSID, &QPushButton::clicked, this,
            [this] { findParty(txtSourceAccountID, txtSourceSubAccID); });
    connect(cmdFindTargetSID, &QPushButton::clicked, this,
            [this] { findParty(txtTargetAccountID, txtTargetSubAccID); });
    connect(cmdClose, &QPushButton::clicked, this, &AccountTransferScreen::closeHost);
}

// Fills the book list once the screen can have a connection; without one the list stays empty, but
// a book can still be typed.
void AccountTransferScreen::setUp()
{
    if (connection())
        widgets::guarded(this, [&] { cboBookID->addItems(AccountTransferStore(*connection()).bookIds()); });
    // Adding items to an empty combo box selects the first one. Without this reset the screen
    // would open limited to that book instead of covering them all.
    cboBookID->setCurrentIndex(-1);
    cboBookID->setEditText({});
}

// Reads the boxes afresh on each call, so edits made after a listing count in the next one. The
// book is trimmed because a lone space would otherwise be taken as a book to match.
TransferSelection AccountTransferScreen::selection() const
{
    TransferSelection selection;
    selection.accountId = txtSourceAccountID->text();
    selection.subAccId = core::leadingNumber(txtSourceSubAccID->text());
    selection.from = dtpFromDate->date();
    selection.to = dtpToDate->date();
    selection.bookId = cboBookID->currentText().trimmed();
    selection.firstDocNo = documentNumber(txtFirstDoc);
    selection.lastDocNo = documentNumber(txtLastDoc);
    return selection;
}

void AccountTransferScreen::showTransactions()
{
    if (!connection())
        return;
    std::vector<TransferLine> lines;
    // The result is assigned only once the query has succeeded. After a failure the vector is
    // still empty, so the table is cleared and the totals return to zero rather than leaving an
    // old list under new criteria.
    widgets::guarded(this, [&] { lines = AccountTransferStore(*connection()).lines(selection()); });
    lstFinder->setRowCount(int(lines.size()));
    core::Decimal debit;
    core::Decimal credit;
    for (int row = 0; row < int(lines.size()); ++row) {
        const TransferLine& line = lines[row];
        // The order must follow the headings set in the constructor, as the cells are placed by
        // position.
        const QString cells[] = {line.bookId,      QString::number(line.configId), QString::number(line.docNo),
                                 QString::number(line.docMonth), core::displayDate(line.docDate), line.bookName,
                                 line.accountId,   QString::number(line.subAccId), line.accountName,
                                 line.subAccName,  line.narration, core::formatAmount(line.debit),
                                 core::formatAmount(line.credit)};
        for (int column = 0; column < 13; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column >= 11)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so nothing is
            // freed here.
            lstFinder->setItem(row, column, item);
        }
        // The sums use the decimal amounts and not the cell texts, so formatting can't affect
        // them.
        debit += line.debit;
        credit += line.credit;
    }
    txtTotalDr->setText(core::formatAmount(debit));
    txtTotalCr->setText(core::formatAmount(credit));
    // Debits of 500.00 against credits of 300.00 give 200.00; the balance turns negative when
    // credits are larger.
    txtOutOf->setText(core::formatAmount(debit - credit));
}

// Runs in two guarded steps with the question between them, so no transaction is held open while
// the user decides.
void AccountTransferScreen::process()
{
    if (!connection())
        return;
    AccountTransferStore store(*connection());
    // Taken once, so that the check, the count, the question and the move all work on the same
    // criteria.
    const TransferSelection source = selection();
    const QString targetAccount = txtTargetAccountID->text();
    const std::int64_t targetParty = core::leadingNumber(txtTargetSubAccID->text());
    QString refusal;
    int count = 0;
    // A database failure ends the process here with its own message, whereas an unsuitable target
    // comes back as text in refusal and is shown as a warning.
    if (!widgets::guarded(this, [&] {
            refusal = store.targetMessage(source, targetAccount, targetParty);
            count = store.lineCount(source);
        }, "Process Error"))
        return;
    if (!refusal.isEmpty()) {
        widgets::warn(this, refusal);
        return;
    }
    // The placeholders are filled in number order: the count is %1, the two-text call sets %2 and
    // %3 in one pass, and the party is %4. A target party of 0 is shown as sub ledger 0.
    const QString question = QString("%1 transaction line(s) of %2 will move to %3 (sub ledger %4). Continue?")
                                 .arg(count)
                                 .arg(source.accountId, targetAccount)
                                 .arg(targetParty);
    if (!widgets::confirm(this, question))
        return;
    // The move checks the target and matches the lines again, so it can take more or fewer than
    // the count confirmed if vouchers changed meanwhile. Moved lines no longer meet the source
    // criteria, so the new listing shows what is left under them.
    if (widgets::guarded(this, [&] { store.move(source, targetAccount, targetParty); }, "Process Error"))
        showTransactions();
}

// Serves both sides: the chosen account goes into the box passed in, whose present text is handed
// to the lookup.
void AccountTransferScreen::findAccount(widgets::CodeEdit* target)
{
    finder::lookUpInto(target, finder_, connection(),
                       {"Chart of Account", "GLAMF", {}, {}, 0, target->text(), 0, nullptr},
                       finder::FocusAfter::Stays);
}

// The account's text is bound as a value to the filter, so only parties under that account are
// offered. With a blank account the filter still applies.
void AccountTransferScreen::findParty(widgets::CodeEdit* account, QLineEdit* target)
{
    finder::lookUpInto(target, finder_, connection(),
                       {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {account->text()}, 1, target->text(), 1, nullptr},
                       finder::FocusAfter::Stays);
}

}  // namespace gl

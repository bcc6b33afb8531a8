/*
 * Lets the user choose a book, a configuration ID, an account and, where the account has a sub
 * ledger, a party, and stores the choice through a BookConfigStore made anew for each call. setUp
 * fills the book list first, since the loading, saving and deleting steps take their book from it.
 * Leaving a box runs its check, which fills the boxes that depend on it. save and remove both ask
 * canWrite first, and that relies on the subLedger_ flag set by the last account check. The store
 * calls run inside widgets::guarded, so a failed one comes back as false.
 */
#include "gl/books/book_config_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "gl/books/book_config_store.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/form_builder.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace gl {

KESTRIX_REGISTER_CONTROL("QvBKCNFG.ctlBooksConfig", BookConfigScreen);

BookConfigScreen::BookConfigScreen(QWidget* parent) : ModuleControl(parent)
{
    widgets::FormBuilder form(this);
    cboBookID = form.list("cboBookID", {}, -1);
    QWidget* config = form.lookupBox(txtConfigID, cmdFindConfig, "txtConfigID", "cmdFindConfig");
    txtAccountID = widgets::CodeEdit::accountCode(this);
    txtAccountID->setObjectName("txtAccountID");
    const widgets::LookupBox account = form.lookupBox(txtAccountID, "cmdFind");
    cmdFind = account.button;
    txtAccName = form.lockedBox("txtAccName");
    QWidget* subLedger = form.lookupBox(txtSubAccID, cmdSLFind, "txtSubAccID", "cmdSLFind");
    txtSubAccName = form.lockedBox("txtSubAccName");
    cboPosting = form.list("cboPosting", BookConfigStore::postingNames(), 0);
    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;
    // Save is offered before anything is looked up.
    cmdSave->setEnabled(true);
    // The party box stays shut until checkAccount has found an account that keeps a sub ledger.
    setSubLedgerOpen(false);

    form.row({{"Book Name:", cboBookID, 2}})
        .row({{"Configuration ID:", config}})
        .row({{"Account Code:", account.place}})
        .row({{"Description:", txtAccName, 2}})
        .row({{"Sub Ledger ID:", subLedger}})
        .row({{"Description:", txtSubAccName, 2}})
        .row({{"Posting on:", cboPosting}})
        .row({{{}, form.together({cmdSave, cmdDelete, cmdClose}), 2}});

    // The account and party checks return false only after showing a warning. An empty box, a
    // missing connection or a failed read counts as passed, because the store checks both values
    // again on saving.
    validator_.validateOnLeave(txtConfigID, [this] { return loadConfig(); });
    validator_.validateOnLeave(txtAccountID, [this] { return checkAccount(); });
    validator_.validateOnLeave(txtSubAccID, [this] { return checkSubLedger(); });
    // Without these two filters the F5 key of the boxes would not reach eventFilter below.
    txtAccountID->installEventFilter(this);
    txtSubAccID->installEventFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, &BookConfigScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &BookConfigScreen::remove);
    connect(cmdFindConfig, &QPushButton::clicked, this, &BookConfigScreen::findConfig);
    connect(cmdFind, &QPushButton::clicked, this, &BookConfigScreen::findAccount);
    connect(cmdSLFind, &QPushButton::clicked, this, &BookConfigScreen::findSubLedger);
    connect(cmdClose, &QPushButton::clicked, this, &BookConfigScreen::closeHost);
}

void BookConfigScreen::setUp()
{
    std::vector<std::pair<QString, QString>> books;
    if (connection())
        widgets::guarded(this, [&] { books = BookConfigStore(*connection()).books(); });
    // Ids and names are added in the same order, so a row of the list and a position in bookIds_
    // mean the same book. Sorting or inserting into one of them alone would make bookId() return
    // the wrong book.
    for (const auto& [id, name] : books) {
        bookIds_ << id;
        cboBookID->addItem(name);
    }
    // The list is also empty when there is no connection or the read failed, and those cases close
    // the screen with the same warning.
    if (books.empty()) {
        widgets::warn(this, "Undefined Book.");
        closeHost();
        return;
    }
    cboBookID->setCurrentIndex(0);
}

bool BookConfigScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // F5 counts only without Shift, Ctrl or Alt, and acts when the key is released. The
        // release is then consumed, so the box itself does not handle it.
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier) {
            if (watched == txtAccountID)
                findAccount();
            else if (watched == txtSubAccID)
                findSubLedger();
            return watched == txtAccountID || watched == txtSubAccID;
        }
    }
    return ModuleControl::eventFilter(watched, event);
}

QString BookConfigScreen::bookId() const
{
    const int at = cboBookID->currentIndex();
    // With three books, row 2 gives the third id, while row -1, which Qt reports when nothing is
    // selected, gives empty text instead of reading outside the list.
    return at >= 0 && at < bookIds_.size() ? bookIds_.at(at) : QString();
}

// Returns true even for an ID that is not stored, since that is how a new configuration is begun:
// the account and party boxes are emptied and the save button reads Add.
bool BookConfigScreen::loadConfig()
{
    if (txtConfigID->text().isEmpty() || !connection())
        return true;
    widgets::guarded(this, [&] {
        // The load comes before any box is touched, so a read that throws leaves the boxes and
        // buttons as they were. save and remove turn the ID text into a number in the same way, so
        // all three address the same row.
        const auto config = BookConfigStore(*connection()).load(bookId(), core::leadingNumber(txtConfigID->text()));
        if (config) {
            txtAccountID->setText(config->accountId);
            txtAccName->setText(config->accountName);
            txtSubAccID->setText(QString::number(config->subAccId));
            txtSubAccName->setText(config->subAccName);
        } else {
            txtAccountID->clear();
            txtAccName->clear();
            txtSubAccID->clear();
            txtSubAccName->clear();
        }
        // Delete is offered only for a stored row. The caption is just a hint to the user, as
        // saving goes through one upsert whether the row exists or not.
        cmdDelete->setEnabled(config.has_value());
        cmdSave->setText(config ? "&Save" : "&Add");
    });
    return true;
}

// Passes an empty account so that the user can move on through the boxes; canWrite is what stops a
// save without one.
bool BookConfigScreen::checkAccount()
{
    if (txtAccountID->isEmpty() || !connection())
        return true;
    std::optional<ConfigAccount> account;
    if (!widgets::guarded(this, [&] { account = BookConfigStore(*connection()).account(txtAccountID->text()); }))
        return true;
    if (!account) {
        widgets::warn(this, "Account Code not found in chart of account.");
        return false;
    }
    txtAccName->setText(account->name);
    // The box has to be enabled before it is given the focus, because Qt does not focus a disabled
    // widget. An account without a sub ledger gets party 0, which stands for none.
    setSubLedgerOpen(account->subLedger);
    if (account->subLedger)
        txtSubAccID->setFocus();
    else
        txtSubAccID->setText("0");
    return true;
}

// Keeps the flag and the two widgets in step; setting one without the others would let canWrite
// ask for a party in a box that cannot be filled in.
void BookConfigScreen::setSubLedgerOpen(bool open)
{
    subLedger_ = open;
    txtSubAccID->setEnabled(open);
    cmdSLFind->setEnabled(open);
}

bool BookConfigScreen::checkSubLedger()
{
    const std::int64_t id = core::leadingNumber(txtSubAccID->text());
    // Party 0 passes here even for a sub-ledger account, and is held back later by canWrite.
    if (id == 0 || !connection())
        return true;
    std::optional<QString> name;
    // The party is looked up under the account now in the box, since the key of a party is the
    // account and the number together.
    if (!widgets::guarded(this, [&] { name = BookConfigStore(*connection()).partyName(txtAccountID->text(), id); }))
        return true;
    if (!name) {
        widgets::warn(this, "Sub Ledger Code Code not found.");
        return false;
    }
    txtSubAccName->setText(*name);
    return true;
}

// Gives no message when it refuses. Party 0 is refused while the account keeps a sub ledger and
// accepted otherwise.
bool BookConfigScreen::canWrite() const
{
    return connection() && !txtAccountID->isEmpty() && !(subLedger_ && core::leadingNumber(txtSubAccID->text()) == 0);
}

void BookConfigScreen::save()
{
    if (!canWrite())
        return;
    // A posting list with nothing selected has index -1, which is raised to 0, "Whole Document".
    const BookConfig config{bookId(), core::leadingNumber(txtConfigID->text()), txtAccountID->text(),
                            core::leadingNumber(txtSubAccID->text()), std::max(0, cboPosting->currentIndex())};
    if (!widgets::guarded(this, [&] { BookConfigStore(*connection()).save(config); }))
        return;
    cmdSave->setText("&Save");
    cmdDelete->setEnabled(true);
    txtSubAccID->setFocus();
}

void BookConfigScreen::remove()
{
    if (!canWrite())
        return;
    const std::int64_t configId = core::leadingNumber(txtConfigID->text());
    bool exists = false;
    // The chain leaves early only when a confirmed delete fails, so Delete stays enabled for
    // another try. If the row is not there, its read fails or the user declines, the later parts
    // are skipped and control goes on to disable Delete.
    if (widgets::guarded(this, [&] { exists = BookConfigStore(*connection()).load(bookId(), configId).has_value(); })
        && exists && widgets::confirm(this, "Are you sure you want to delete?", "Delete")
        && !widgets::guarded(this, [&] { BookConfigStore(*connection()).remove(bookId(), configId); }, "Delete"))
        return;
    cmdDelete->setEnabled(false);
    txtSubAccID->setFocus();
}

void BookConfigScreen::findConfig()
{
    // The search is limited to the chosen book, because loadConfig will look the picked ID up
    // under that book.
    finder::lookUpInto(txtConfigID, finder_, connection(),
                       {"Configurations", "GLCONFIG", "BookID = ?", {bookId()}, 2, txtConfigID->text(), 2, window()});
}

void BookConfigScreen::findAccount()
{
    finder::lookUpInto(txtAccountID, finder_, connection(),
                       {"Chart of Account", "GLAMF", {}, {}, 0, txtAccountID->text(), 0, window()});
}

void BookConfigScreen::findSubLedger()
{
    finder::lookUpInto(txtSubAccID, finder_, connection(),
                       {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {txtAccountID->text()}, 1, txtSubAccID->text(), 1,
                        window()});
}

}  // namespace gl

/*
 * Edits the report's titles and their accounts in two linked grids. Moving to another title makes
 * showAccounts load its accounts, and committing a row sends it to writeTitle or writeAccount.
 * Reads and writes of the lines use a store made on the spot by lines, inside guarded because
 * lines can throw. Hidden cells carry the LineID and the account ID last saved; they decide
 * whether a row is inserted or updated, so each write has to keep them current.
 */
#include "inventory/reports/activity_setup_screen.h"

#include "core/code_mask.h"
#include "core/error.h"
#include "finder/lookup.h"
#include "inventory/reports/activity_line_store.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/screen_messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICRPTS.ctlActivitySetup", ActivitySetupScreen);

ActivitySetupScreen::ActivitySetupScreen(QWidget* parent)
    : ModuleControl(parent),
      grdH(new widgets::DataGrid(this)),
      grdD(new widgets::DataGrid(this)),
      cmdInit(new QPushButton(QStringLiteral("Initilize Data"), this)),
      cmdRefresh(new QPushButton(QStringLiteral("Refresh"), this)),
      cmdClose(new QPushButton(QStringLiteral("&Close"), this))
{
    using widgets::GridColumn;
    grdH->setObjectName("grdH");
    grdD->setObjectName("grdD");
    grdH->setColumns({GridColumn::text("Account Title", 4000), GridColumn::numeric("LineID").hide()});
    // The columns stand in the order of AccountColumn, whose values index the cells here and in
    // accounts_. Moving one means changing the enum too; the title grid is tied to TitleColumn in
    // the same way.
    grdD->setColumns({
        GridColumn::text("Account ID", 1400).mask(widgets::CodeEdit::inputMaskFor(core::accountCodeMask())).withButton(),
        GridColumn::text("Account Name", 3000).lock().skipFocus(),
        GridColumn::checkBox("Show Ledger", 1100),
        GridColumn::text("Saved").hide(),
    });
    for (widgets::DataGrid* grid : {grdH, grdD}) {
        grid->setAllowAddNew(true);
        grid->setAllowDelete(false);
    }
    titles_.setDims(0, 2);
    titles_.attach(grdH);
    accounts_.setDims(0, 4);
    accounts_.attach(grdD);
    grdH->setBeforeUpdate([this] { return writeTitle(); });
    grdD->setBeforeUpdate([this] { return writeAccount(); });
    connect(grdH, &widgets::DataGrid::rowColChanged, this, [this] { showAccounts(); });
    // An account row is written as soon as a cell of it changes.
    connect(grdD, &widgets::DataGrid::afterColUpdate, this, [this] { grdD->commitRow(); });
    connect(grdD, &widgets::DataGrid::buttonClicked, this, [this](int col) {
        if (col == AccountId)
            findAccount();
    });
    connect(cmdRefresh, &QPushButton::clicked, this, &ActivitySetupScreen::refresh);
    connect(cmdInit, &QPushButton::clicked, this, &ActivitySetupScreen::initialise);
    connect(cmdClose, &QPushButton::clicked, this, &ActivitySetupScreen::closeHost);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Daily Activity Report Titles"), this), 0, 0, 1, 3);
    layout->addWidget(grdH, 1, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Daily Acitivity (General Ledger Accounts)"), this), 2, 0, 1, 3);
    layout->addWidget(grdD, 3, 0, 1, 3);
    layout->addWidget(cmdInit, 4, 0);
    layout->addWidget(cmdRefresh, 4, 1);
    layout->addWidget(cmdClose, 4, 2);
}

ActivitySetupScreen::~ActivitySetupScreen() = default;

void ActivitySetupScreen::setUp()
{
    refresh();
}

// The store holds just a reference to the connection, so a new one for each use costs little and
// follows the connection currently set.
ActivityLineStore ActivitySetupScreen::lines() const
{
    db::Connection* company = connection();
    if (!company)
        throw core::Error(QStringLiteral("Connection has not been set."));
    company->ensureOpen();
    return ActivityLineStore(*company);
}

void ActivitySetupScreen::refresh()
{
    // Emptied before the read, so that a failing read shows no titles instead of outdated ones.
    titles_.setDims(0, 2);
    widgets::guarded(this, [this] {
        const auto rows = lines().titles();
        titles_.setDims(static_cast<qint32>(rows.size()), 2);
        for (qint32 r = 0; r < static_cast<qint32>(rows.size()); ++r) {
            titles_.setValue(r, Title, rows[r].title);
            titles_.setValue(r, LineId, QVariant::fromValue(rows[r].lineId));
        }
    });
    titles_.attach(grdH);
    grdH->setCurrentCell(0, Title);
    // Setting the current cell may already have run showAccounts. With -1 here the next call
    // differs from what currentLineId gives for an unsaved title (0) or a stored one, so the
    // accounts are read again even for the same title.
    shownLineId_ = -1;
    showAccounts();
}

// Gives 0 when there is no current row or when the title has not been stored yet and its hidden
// LineID is empty.
std::int64_t ActivitySetupScreen::currentLineId() const
{
    const QVariant id = grdH->currentRow() < 0 ? QVariant() : grdH->value(LineId);
    return id.isNull() || !id.isValid() ? 0 : id.toLongLong();
}

void ActivitySetupScreen::showAccounts()
{
    const std::int64_t lineId = currentLineId();
    // Moving between cells of one title reads nothing again. An unsaved title counts as 0; once it
    // is stored as 12, say, the next move finds 12 against 0 and loads.
    if (lineId == shownLineId_)
        return;
    // Remembered before the read, so that a failing read is not repeated at every move within the
    // title.
    shownLineId_ = lineId;
    accounts_.setDims(0, 4);
    if (lineId > 0) {
        widgets::guarded(this, [&] {
            const auto rows = lines().accounts(lineId);
            accounts_.setDims(static_cast<qint32>(rows.size()), 4);
            for (qint32 r = 0; r < static_cast<qint32>(rows.size()); ++r) {
                accounts_.setValue(r, AccountId, rows[r].accountId);
                accounts_.setValue(r, AccountName, rows[r].accountName);
                accounts_.setValue(r, ShowLedger, rows[r].detail);
                // The visible ID can be edited; this copy keeps the key under which the database
                // holds the row.
                accounts_.setValue(r, SavedAccountId, rows[r].accountId);
            }
        });
    }
    accounts_.attach(grdD);
}

bool ActivitySetupScreen::writeTitle()
{
    return widgets::guarded(this, [this] {
        ActivityLineStore store = lines();
        const std::int64_t lineId = currentLineId();
        if (lineId > 0) {
            store.renameTitle(lineId, grdH->text(Title));
            return;
        }
        // The new ID goes into the hidden cell, so that committing this row again renames the
        // title instead of adding a second one.
        grdH->setValue(LineId, QVariant::fromValue(store.addTitle(grdH->text(Title))));
    });
}

bool ActivitySetupScreen::writeAccount()
{
    return widgets::guarded(this, [this] {
        ActivityLineStore store = lines();
        const std::int64_t lineId = currentLineId();
        // Accounts are stored under a LineID, which an unsaved title does not have.
        if (lineId <= 0)
            throw core::Error(QStringLiteral("Enter the title before its accounts."));
        const QString accountId = grdD->text(AccountId);
        // A row read as "A" and edited to "B" passes "A" as the previous ID and is updated; a new
        // row passes an empty text and is inserted.
        store.saveAccount(lineId, grdD->text(SavedAccountId), accountId, grdD->value(ShowLedger).toBool());
        // Reached only when the save did not throw, so after a refusal the cell still names the
        // stored row.
        grdD->setValue(SavedAccountId, accountId);
    });
}

void ActivitySetupScreen::findAccount()
{
    const db::Connection* company = connection();
    if (!company)
        return;
    finder::Lookup lookup;
    lookup.caption = QStringLiteral("Chart of Account");
    lookup.dataMember = QStringLiteral("GLAMF");
    lookup.initKeyValue = grdD->text(AccountId);
    lookup.owner = window();
    const QString chosen = finder::lookUp(finder_, *company, lookup);
    if (!chosen.isEmpty()) {
        // The chosen account is written at once, as a typed one is. An empty choice leaves the row
        // untouched.
        grdD->setValue(AccountId, chosen);
        grdD->commitRow();
    }
}

void ActivitySetupScreen::initialise()
{
    if (!widgets::confirm(this, QStringLiteral("Are you sure you want to inilize data?"), QStringLiteral("Delete All")))
        return;
    widgets::guarded(this, [this] { lines().removeAll(); });
    // Runs even after a failed deletion, so the grids show what the database still holds.
    refresh();
}

}  // namespace inventory

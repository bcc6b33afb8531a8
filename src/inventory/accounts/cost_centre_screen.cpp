/*
 * Runs the entry form for one cost centre: it builds the boxes, checks the account and sub ledger
 * codes as the user leaves them, and passes reads and writes to CostCentreStore. A load fills the
 * boxes in showRow and then runs the same two checks, so the names and the state of the sub ledger
 * box follow the loaded account. The account check has to come first, because it sets subLedger_,
 * which decides whether a load checks the sub ledger at all. For a save, saveAllowed shows the
 * store's message and saveRow writes what shown() reads from the boxes.
 */
#include "inventory/accounts/cost_centre_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "inventory/accounts/cost_centre_store.h"
#include "widgets/control_registry.h"
#include "widgets/screen_messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICACC.ctlCostCenters", CostCentreScreen);

CostCentreScreen::CostCentreScreen(QWidget* parent)
    : SetupScreen(parent, {.deleting = Deleting::Row, .deleteWhenFound = true, .deleteTitle = {}})
{
    widgets::FormBuilder form = fieldFrame("Cost Center Configuration");
    QWidget* centre = form.lookupBox(txtCCID, cmdFindCC, "txtCCID", "cmdFindCC", 10);
    txtCCName = form.box("txtCCName", 50);
    QWidget* account = form.lookupBox(txtAccountID, cmdFincAcc, "txtAccountID", "cmdFincAcc", 64);
    txtAccName = form.lockedBox("txtAccName");
    QWidget* subAccount = form.lookupBox(txtSubAccID, cmdSLFind, "txtSubAccID", "cmdSLFind", 10);
    txtSubAccName = form.lockedBox("txtSubAccName");
    form.row({{"Cost Center:", centre}})
        .row({{"Description:", txtCCName, 3}})
        .row({{"Account:", account}, {{}, txtAccName}})
        .row({{"Sub Account:", subAccount}, {{}, txtSubAccName}});

    setKeyBox(txtCCID, KeyKind::Text);
    setDesignSize(6600, 3300);
    // An empty account may be left without a warning; saveMessage still refuses it when the user
    // saves.
    checks_.validateOnLeave(txtAccountID, [this] { return txtAccountID->text().isEmpty() || validateAccount(); });
    // A number that reads as 0 passes without a lookup, which covers the "0" that openSubLedger
    // puts in for an account without sub ledgers.
    checks_.validateOnLeave(txtSubAccID,
                            [this] { return core::leadingNumber(txtSubAccID->text()) == 0 || validateSubAccount(); });
    connect(cmdFindCC, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtCCID, finder_, connection(),
                           {"Cost Centers", "ICCCNT", {}, {}, 0, txtCCID->text(), 0, window()});
    });
    connect(cmdFincAcc, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtAccountID, finder_, connection(),
                           {"Chart of Account", "GLAMF", {}, {}, 0, txtAccountID->text(), 0, window()});
    });
    connect(cmdSLFind, &QPushButton::clicked, this, [this] {
        // The filter binds the account typed at the moment of the click, so the list follows the
        // account box.
        finder::lookUpInto(txtSubAccID, finder_, connection(),
                           {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {txtAccountID->text()}, 1,
                            txtSubAccID->text(), 1, window()});
    });
}

CostCentre CostCentreScreen::shown() const
{
    return {txtCCName->text(), txtAccountID->text(), core::leadingNumber(txtSubAccID->text())};
}

// Closing resets the number to 0, so one typed for an earlier account does not stay in the box.
// Opening leaves the text alone, which showRow relies on: the number it has just loaded must
// survive validateAccount.
void CostCentreScreen::openSubLedger(bool open)
{
    subLedger_ = open;
    txtSubAccID->setEnabled(open);
    txtSubAccID->setBackgroundRole(open ? QPalette::Base : QPalette::Button);
    cmdSLFind->setEnabled(open);
    if (!open)
        txtSubAccID->setText("0");
}

bool CostCentreScreen::validateAccount()
{
    std::optional<ChargedAccount> charged;
    if (!connection() || !widgets::guarded(this, [&] { charged = CostCentreStore(*connection()).account(txtAccountID->text()); }))
        return false;
    if (!charged) {
        widgets::warn(this, "Account Code not found in chart of account.");
        return false;
    }
    txtAccName->setText(charged->name);
    openSubLedger(charged->subLedger);
    // The user goes straight to the number such an account still needs. showRow calls this method
    // too, so a load can move the focus as well.
    if (charged->subLedger)
        txtSubAccID->setFocus();
    return true;
}

bool CostCentreScreen::validateSubAccount()
{
    std::optional<QString> name;
    if (!connection() || !widgets::guarded(this, [&] {
            name = CostCentreStore(*connection())
                       .subAccountName(txtAccountID->text(), core::leadingNumber(txtSubAccID->text()));
        }))
        return false;
    if (!name) {
        widgets::warn(this, "Sub Ledger Code Code not found.");
        return false;
    }
    txtSubAccName->setText(*name);
    return true;
}

bool CostCentreScreen::showRow(const widgets::SetupKey& key)
{
    const std::optional<CostCentre> centre = CostCentreStore(*connection()).find(key.text);
    if (centre) {
        txtCCName->setText(centre->name);
        txtAccountID->setText(centre->account);
        txtSubAccID->setText(QString::number(centre->subAccount));
    }
    // The account shown is checked whether or not the code was found.
    if (validateAccount() && subLedger_)
        validateSubAccount();
    // Only the row decides the result: a loaded cost centre whose account is gone brings a warning
    // but still counts as found.
    return centre.has_value();
}

bool CostCentreScreen::saveAllowed(const widgets::SetupKey&)
{
    // The store's save runs the same checks again and throws; asking first lets the form show the
    // message as a plain warning.
    const QString message = CostCentreStore(*connection()).saveMessage(shown());
    if (message.isEmpty())
        return true;
    widgets::warn(this, message);
    return false;
}

void CostCentreScreen::saveRow(const widgets::SetupKey& key)
{
    CostCentreStore(*connection()).save(key.text, shown());
}

bool CostCentreScreen::hasRow(const widgets::SetupKey& key)
{
    return CostCentreStore(*connection()).find(key.text).has_value();
}

void CostCentreScreen::removeRow(const widgets::SetupKey& key)
{
    CostCentreStore(*connection()).remove(key.text);
}

void CostCentreScreen::rowSaved()
{
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

}  // namespace inventory

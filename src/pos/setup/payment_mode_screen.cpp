/*
 * Lets the user enter, change and delete a payment mode, keyed by location and mode number.
 * Leaving a box runs its check: the mode check loads a stored row into the boxes and sets the Save
 * and Delete buttons, and the account check decides whether a sub account is needed. save and
 * remove go through PaymentModeStore and then disable both buttons until the mode check sets them
 * again. The boxes hold the entry itself; needsSubAccount_ is kept beside them for save.
 */
#include "pos/setup/payment_mode_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "pos/setup/location_box.h"
#include "pos/setup/passed_over.h"
#include "pos/setup/payment_mode_store.h"
#include "pos/setup/setup_lookups.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/record_buttons.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSSTUP.ctlRECTYP", PaymentModeScreen);

PaymentModeScreen::PaymentModeScreen(QWidget* parent) : ModuleControl(parent)
{
    txtLocID = widgets::typedBox(this, "txtLocID", 10);
    auto* cmdFindLoc = widgets::lookupButton(this);
    txtLocName = widgets::shownBox(this);
    txtPayModeID = widgets::typedBox(this, "txtPayModeID", 10);
    auto* cmdFindPM = widgets::lookupButton(this);
    txtDescp = widgets::typedBox(this, "txtDescp", 30);
    txtAccountID = widgets::typedBox(this, "txtAccountID", 64);
    auto* cmdFincAcc = widgets::lookupButton(this);
    txtAccName = widgets::shownBox(this);
    txtSubAccID = widgets::typedBox(this, "txtSubAccID", 10);
    cmdSLFind = widgets::lookupButton(this);
    txtSubAccName = widgets::shownBox(this);
    cboModeType = new QComboBox(this);
    cboModeType->setObjectName("cboModeType");
    cboModeType->addItems(paymentModeTypes());
    const widgets::RecordButtons buttons = widgets::recordButtons(this);
    cmdSave = buttons.save;
    cmdDelete = buttons.remove;
    cmdClose = buttons.close;

    auto* layout = new QGridLayout(this);
    // The rows appear in this order. The loop ends with row at 6, which puts the buttons below the
    // six rows numbered 0 to 5.
    const struct {
        const char* label;
        QWidget* box;
        QWidget* button;
        QWidget* name;
    } rows[] = {
        {"Location ID:", txtLocID, cmdFindLoc, txtLocName},
        {"Payment Mode ID:", txtPayModeID, cmdFindPM, nullptr},
        {"Description:", txtDescp, nullptr, nullptr},
        {"Account:", txtAccountID, cmdFincAcc, txtAccName},
        {"Sub Account:", txtSubAccID, cmdSLFind, txtSubAccName},
        {"Mode Type:", cboModeType, nullptr, nullptr},
    };
    int row = 0;
    for (const auto& r : rows)
        addCodeRow(layout, row++, r.label, r.box, r.button, r.name, 2);
    layout->addWidget(cmdSave, row, 2);
    layout->addWidget(cmdDelete, row, 3);
    layout->addWidget(cmdClose, row, 4);
    // Comes after the layout is filled, since the hint is worked out from its contents.
    setMinimumSize(sizeHint());

    validator_.validateOnLeave(txtLocID, [this] { return checkLocation(); });
    validator_.validateOnLeave(txtPayModeID, [this] { return checkMode(); });
    // An empty account passes here so that the user can move on; paymentModeRefusal catches it on
    // save.
    validator_.validateOnLeave(txtAccountID, [this] { return txtAccountID->text().isEmpty() || checkAccount(); });
    // Zero means no sub account, so there is nothing to look up; save still refuses it when the
    // account needs one.
    validator_.validateOnLeave(txtSubAccID, [this] {
        return core::leadingNumber(txtSubAccID->text()) == 0 || checkSubAccount();
    });
    connect(cmdFindLoc, &QPushButton::clicked, this, [this] { lookUpLocation(txtLocID, finder_, connection()); });
    connect(cmdFindPM, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtPayModeID, finder_, connection(),
                           {"Payment Mode Types", "PSRECTYP", {}, {}, 1, txtPayModeID->text(), 1, window()});
    });
    connect(cmdFincAcc, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtAccountID, finder_, connection(),
                           {"Chart of Account", "GLAMF", {}, {}, 0, txtAccountID->text(), 0, window()});
    });
    // Lists the sub ledgers of the account that stands in the box at the moment of the click.
    connect(cmdSLFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtSubAccID, finder_, connection(),
                           {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {txtAccountID->text()}, 1, txtSubAccID->text(),
                            1, window()});
    });
    connect(cmdSave, &QPushButton::clicked, this, &PaymentModeScreen::save);
    connect(cmdDelete, &QPushButton::clicked, this, &PaymentModeScreen::remove);
    connect(cmdClose, &QPushButton::clicked, this, &PaymentModeScreen::closeHost);
}

bool PaymentModeScreen::checkLocation()
{
    return checkLocationBox(this, connection(), txtLocID, txtLocName) != LocationCheck::Missing;
}

// Returns true in every case, because an unknown number is how a new mode is entered. A failed
// query is treated like an unknown number. The button caption is information for the user: save
// upserts under "&Add" and "&Save" alike.
bool PaymentModeScreen::checkMode()
{
    if (txtPayModeID->text().isEmpty() || txtLocID->text().isEmpty() || !connection())
        return true;
    std::optional<PaymentMode> mode;
    passedOver([&] {
        mode = PaymentModeStore(*connection())
                   .find(core::leadingNumber(txtLocID->text()), core::leadingNumber(txtPayModeID->text()));
    });
    if (mode) {
        txtDescp->setText(mode->description);
        txtAccountID->setText(mode->accountId);
        txtSubAccID->setText(QString::number(mode->subAccId));
        cboModeType->setCurrentIndex(mode->modeType);
        cmdSave->setText("&Save");
        cmdDelete->setEnabled(true);
        // Must follow the filling of the boxes: checkAccount reads the account box and, through
        // enableSubAccount, may reset the sub account to 0. It also sets needsSubAccount_, so it
        // has to stand first in this test.
        if (checkAccount() && needsSubAccount_)
            checkSubAccount();
    } else {
        cboModeType->setCurrentIndex(0);
        cmdSave->setText("&Add");
        cmdDelete->setEnabled(false);
    }
    cmdSave->setEnabled(true);
    return true;
}

// Besides showing the name, passes the account's subLedger flag on to enableSubAccount. A failed
// query gives the same warning as an unknown code.
bool PaymentModeScreen::checkAccount()
{
    if (!connection())
        return false;
    std::optional<ChartAccount> account;
    passedOver([&] { account = SetupLookups(*connection()).account(txtAccountID->text(), AccountKind::Any); });
    if (!account) {
        widgets::warn(this, "Account Code not found in chart of account.");
        return false;
    }
    txtAccName->setText(account->name);
    enableSubAccount(account->subLedger);
    return true;
}

// Remembers the answer for save and makes the box match it. An account without a sub ledger gets
// 0, the value PaymentMode uses for none, so an id left from a former account is not saved.
void PaymentModeScreen::enableSubAccount(bool needed)
{
    needsSubAccount_ = needed;
    txtSubAccID->setEnabled(needed);
    cmdSLFind->setEnabled(needed);
    QPalette colours = txtSubAccID->palette();
    // The colours come from the screen's palette, as the box's own Base may still be the button
    // colour from an earlier call.
    colours.setColor(QPalette::Base, palette().color(needed ? QPalette::Base : QPalette::Button));
    txtSubAccID->setPalette(colours);
    if (needed)
        txtSubAccID->setFocus();
    else
        txtSubAccID->setText("0");
}

bool PaymentModeScreen::checkSubAccount()
{
    if (!connection())
        return false;
    std::optional<QString> name;
    passedOver([&] {
        name = SetupLookups(*connection()).subAccountName(txtAccountID->text(), core::leadingNumber(txtSubAccID->text()));
    });
    if (!name) {
        widgets::warn(this, "Sub Ledger Code Code not found.");
        return false;
    }
    txtSubAccName->setText(*name);
    return true;
}

void PaymentModeScreen::save()
{
    if (txtLocID->text().isEmpty() || txtPayModeID->text().isEmpty() || !connection())
        return;
    const PaymentMode mode{core::leadingNumber(txtLocID->text()), core::leadingNumber(txtPayModeID->text()),
                           txtDescp->text(), txtAccountID->text(), core::leadingNumber(txtSubAccID->text()),
                           cboModeType->currentIndex()};
    if (const QString refusal = paymentModeRefusal(mode, needsSubAccount_); !refusal.isEmpty()) {
        widgets::warn(this, refusal);
        return;
    }
    // After a failure the buttons stay enabled, so the user can correct the entry and try again.
    if (widgets::guarded(this, [&] { PaymentModeStore(*connection()).save(mode); }))
        disableButtons();
}

void PaymentModeScreen::remove()
{
    if (!connection())
        return;
    const std::int64_t locId = core::leadingNumber(txtLocID->text());
    const std::int64_t payModeId = core::leadingNumber(txtPayModeID->text());
    PaymentModeStore store(*connection());
    bool exists = false;
    // A failed query ends here, unlike in checkMode, so an error is not taken for a missing mode.
    if (!widgets::guarded(this, [&] { exists = store.find(locId, payModeId).has_value(); }))
        return;
    // A mode that does not exist skips both the question and the delete; a delete that fails
    // returns before the buttons are disabled.
    if (exists && widgets::confirm(this, "Are you sure you want to delete?") &&
        !widgets::guarded(this, [&] { store.remove(locId, payModeId); }))
        return;
    disableButtons();
}

// Keeps a second click from repeating the action until checkMode sets the buttons anew.
void PaymentModeScreen::disableButtons()
{
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

}  // namespace pos

#include "inventory/accounts/cost_centre_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "inventory/accounts/cost_centre_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICACC.ctlCostCenters", CostCentreScreen);

CostCentreScreen::CostCentreScreen(QWidget* parent)
    : SetupScreen(parent, {.deleting = Deleting::Row, .deleteWhenFound = true, .deleteTitle = {}})
{
    auto* frame = new QGroupBox("Cost Center Configuration", this);
    txtCCID = widgets::typedBox(frame, "txtCCID", 10);
    cmdFindCC = widgets::lookupButton(frame);
    txtCCName = widgets::typedBox(frame, "txtCCName", 50);
    txtAccountID = widgets::typedBox(frame, "txtAccountID", 64);
    cmdFincAcc = widgets::lookupButton(frame);
    txtAccName = widgets::shownBox(frame);
    txtAccName->setBackgroundRole(QPalette::Button);
    txtSubAccID = widgets::typedBox(frame, "txtSubAccID", 10);
    cmdSLFind = widgets::lookupButton(frame);
    txtSubAccName = widgets::shownBox(frame);
    txtSubAccName->setBackgroundRole(QPalette::Button);

    auto* fields = new QGridLayout(frame);
    fields->addWidget(new QLabel("Cost Center:", frame), 0, 0);
    fields->addWidget(txtCCID, 0, 1);
    fields->addWidget(cmdFindCC, 0, 2);
    fields->addWidget(new QLabel("Description:", frame), 1, 0);
    fields->addWidget(txtCCName, 1, 1, 1, 3);
    fields->addWidget(new QLabel("Account:", frame), 2, 0);
    fields->addWidget(txtAccountID, 2, 1);
    fields->addWidget(cmdFincAcc, 2, 2);
    fields->addWidget(txtAccName, 2, 3);
    fields->addWidget(new QLabel("Sub Account:", frame), 3, 0);
    fields->addWidget(txtSubAccID, 3, 1);
    fields->addWidget(cmdSLFind, 3, 2);
    fields->addWidget(txtSubAccName, 3, 3);
    placeBelowFrame(frame);

    setKeyBox(txtCCID, KeyKind::Text);
    keepDesignSize(6600, 3300);
    checks_.validateOnLeave(txtAccountID, [this] { return txtAccountID->text().isEmpty() || validateAccount(); });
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
        finder::lookUpInto(txtSubAccID, finder_, connection(),
                           {"Sub Ledgers", "GLAMFSL", "AccountID = ?", {txtAccountID->text()}, 1,
                            txtSubAccID->text(), 1, window()});
    });
}

CostCentre CostCentreScreen::shown() const
{
    return {txtCCName->text(), txtAccountID->text(), core::leadingNumber(txtSubAccID->text())};
}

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
    return centre.has_value();
}

bool CostCentreScreen::saveAllowed(const widgets::SetupKey&)
{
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

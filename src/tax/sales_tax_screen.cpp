/*
 * Edits one sales-tax class at a time, with its two rates and its refundable and payable accounts.
 * The SetupScreen base supplies the buttons, the connection and the key, and the overrides show,
 * check and save the row. The account boxes are read-only, so their codes come from showRow() or
 * from the finder behind the button beside them. saveAllowed() has to pass before saveRow(), which
 * relies on both percentages being readable.
 */
#include "tax/sales_tax_screen.h"

#include "tax/tax_account_lookup.h"
#include "tax/tax_class_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tax {

KESTRIX_REGISTER_CONTROL("QvTAX.ctlSLTAX", SalesTaxScreen);

namespace {

QLineEdit* percentBox(QWidget* parent, const char* name)
{
    QLineEdit* box = widgets::typedBox(parent, name, 5);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Read-only stops typing but not setText(), so a lookup or a loaded class can still fill the box.
QLineEdit* lockedBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

// The name of an account code, read for the class shown; empty when none.
QString accountNameOf(TaxClassStore& store, const QString& accountId)
{
    // An empty code skips the query, and a code without a name gives an empty text as well, so a
    // name left from the class shown before is cleared.
    return accountId.isEmpty() ? QString() : store.accountName(accountId).value_or(QString());
}

}  // namespace

SalesTaxScreen::SalesTaxScreen(QWidget* parent) : SetupScreen(parent)
{
    cboTaxClass = new QComboBox(this);
    cboTaxClass->setObjectName("cboTaxClass");
    cboTaxClass->addItems(TaxClassStore::classLetters());
    // No letter is selected at first, so the user has to choose the class.
    cboTaxClass->setCurrentIndex(-1);
    txtClassDesc = widgets::typedBox(this, "txtClassDesc", 50);
    txtSLRegNo = widgets::typedBox(this, "txtSLRegNo", 50);
    txtTaxPer = percentBox(this, "txtTaxPer");
    txtAddTaxPer = percentBox(this, "txtAddTaxPer");
    txtRefundableAcc = lockedBox(this, "txtRefundableAcc");
    cmdFindR = widgets::lookupButton(this);
    txtRefundableDesc = widgets::shownBox(this);
    txtRefundableDesc->setBackgroundRole(QPalette::Button);
    txtPayableAcc = lockedBox(this, "txtPayableAcc");
    cmdFindP = widgets::lookupButton(this);
    txtPayableDesc = widgets::shownBox(this);
    txtPayableDesc->setBackgroundRole(QPalette::Button);
    // The base's delete button is hidden and left out of the layout below, as this screen offers
    // no delete.
    cmdDelete->hide();

    auto* layout = new QGridLayout(this);
    const std::pair<const char*, QWidget*> rows[] = {{"Sales Tax Class ID:", cboTaxClass},
                                                     {"Description:", txtClassDesc},
                                                     {"Registration No.:", txtSLRegNo},
                                                     {"Tax Percentage:", txtTaxPer},
                                                     {"Additional Sales Tax Percentage:", txtAddTaxPer},
                                                     {"Refundable A/C:", txtRefundableAcc},
                                                     {"Payable A/C:", txtPayableAcc}};
    int row = 0;
    for (const auto& [label, box] : rows) {
        layout->addWidget(new QLabel(label, this), row, 0);
        layout->addWidget(box, row++, 1);
    }
    // Rows 5 and 6 are the refundable and payable accounts in the table above, counted from 0.
    // Reordering that table means changing these numbers too, or the find buttons and names end up
    // beside the wrong box. The seven rows leave row at 7 for the buttons.
    layout->addWidget(cmdFindR, 5, 2);
    layout->addWidget(new QLabel("Description:", this), 5, 3);
    layout->addWidget(txtRefundableDesc, 5, 4);
    layout->addWidget(cmdFindP, 6, 2);
    layout->addWidget(new QLabel("Description:", this), 6, 3);
    layout->addWidget(txtPayableDesc, 6, 4);
    layout->addWidget(cmdSave, row, 3);
    layout->addWidget(cmdClose, row, 4);

    setKeyList(cboTaxClass);
    // Both lookups share one finder; the boxes passed in decide which account gets the result.
    connect(cmdFindR, &QPushButton::clicked, this,
            [this] { findTaxAccount(finder_, connection(), txtRefundableAcc, txtRefundableDesc); });
    connect(cmdFindP, &QPushButton::clicked, this,
            [this] { findTaxAccount(finder_, connection(), txtPayableAcc, txtPayableDesc); });
}

bool SalesTaxScreen::showRow(const widgets::SetupKey& key)
{
    // One store serves the class and both account name lookups.
    TaxClassStore store(*connection());
    const std::optional<SalesTaxClass> taxClass = store.salesTaxClass(key.text);
    // A letter without a class keeps what the screen shows, for the new class.
    if (!taxClass)
        return false;
    txtClassDesc->setText(taxClass->description);
    txtSLRegNo->setText(taxClass->registrationNo);
    txtTaxPer->setText(taxClass->rate.toPlainString());
    txtAddTaxPer->setText(taxClass->additionalRate.toPlainString());
    txtRefundableAcc->setText(taxClass->refundableAccount);
    txtPayableAcc->setText(taxClass->payableAccount);
    // The class holds just the account codes, so the names are looked up whenever a class is
    // shown.
    txtRefundableDesc->setText(accountNameOf(store, taxClass->refundableAccount));
    txtPayableDesc->setText(accountNameOf(store, taxClass->payableAccount));
    return true;
}

// Checks the percentages in screen order and stops at the first bad one. If the tax percentage can
// be read but the additional one cannot, the user gets the second message, the focus moves to that
// box and false is returned.
bool SalesTaxScreen::saveAllowed(const widgets::SetupKey&)
{
    const std::pair<QLineEdit*, const char*> percentages[] = {
        {txtTaxPer, "Tax Percentage is not a number."},
        {txtAddTaxPer, "Additional Sales Tax Percentage is not a number."}};
    for (const auto& [box, message] : percentages) {
        if (!TaxClassStore::percentage(box->text())) {
            widgets::warn(this, message);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void SalesTaxScreen::saveRow(const widgets::SetupKey& key)
{
    // Both percentages are dereferenced without a check, so the texts must be the ones
    // saveAllowed() has accepted; an empty optional here would be undefined behaviour. The two
    // account names are for display and are not passed to the store.
    TaxClassStore(*connection())
        .save(key.text, SalesTaxClass{txtClassDesc->text(), txtSLRegNo->text(), *TaxClassStore::percentage(txtTaxPer->text()),
                                      *TaxClassStore::percentage(txtAddTaxPer->text()), txtRefundableAcc->text(),
                                      txtPayableAcc->text()});
}

}  // namespace tax

/*
 * Edits one income-tax class at a time, chosen by its letter. The SetupScreen base supplies the
 * buttons, the connection and the key; showRow() copies the stored class into the boxes and
 * saveRow() writes the boxes back under the same letter. The payable account can also be picked
 * through the finder, which works on the account box and the name box together.
 */
#include "tax/income_tax_screen.h"

#include "core/code_mask.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "tax/tax_account_lookup.h"
#include "tax/tax_class_store.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tax {

KESTRIX_REGISTER_CONTROL("QvTAX.ctlINTAX", IncomeTaxScreen);

IncomeTaxScreen::IncomeTaxScreen(QWidget* parent) : SetupScreen(parent, {.focusKeyAfterSave = true})
{
    cboTaxClass = new QComboBox(this);
    cboTaxClass->setObjectName("cboTaxClass");
    cboTaxClass->addItems(TaxClassStore::classLetters());
    // No letter is selected at first, so the screen does not open on class "A" by itself.
    cboTaxClass->setCurrentIndex(-1);
    txtClassName = widgets::typedBox(this, "txtClassName", 50);
    txtRate = new QLineEdit(this);
    txtRate->setObjectName("txtRate");
    txtPayableAcc = widgets::CodeEdit::accountCode(this);
    txtPayableAcc->setObjectName("txtPayableAcc");
    cmdFind = widgets::lookupButton(this);
    txtAccName = widgets::shownBox(this);
    txtAccName->setBackgroundRole(QPalette::Button);

    auto* layout = new QGridLayout(this);
    const std::pair<const char*, QWidget*> rows[] = {{"Income Tax Class ID:", cboTaxClass},
                                                     {"Class Description:", txtClassName},
                                                     {"Tax Rate (%):", txtRate},
                                                     {"W.H.T. Payable A/C:", txtPayableAcc},
                                                     {"Account Name:", txtAccName}};
    int row = 0;
    for (const auto& [label, box] : rows) {
        layout->addWidget(new QLabel(label, this), row, 0);
        layout->addWidget(box, row++, 1);
    }
    // Row 3 is the place of the payable account in the table above; a row inserted before it means
    // changing this number. The five rows take 0 to 4, so the buttons land in row 5.
    layout->addWidget(cmdFind, 3, 2);
    layout->addWidget(cmdSave, row, 1);
    layout->addWidget(cmdDelete, row, 2);
    layout->addWidget(cmdClose, row, 3);

    setKeyList(cboTaxClass);
    // The connection is asked for at the click, not when the screen is built.
    connect(cmdFind, &QPushButton::clicked, this,
            [this] { findTaxAccount(finder_, connection(), txtPayableAcc, txtAccName); });
}

bool IncomeTaxScreen::showRow(const widgets::SetupKey& key)
{
    const std::optional<IncomeTaxClass> taxClass = TaxClassStore(*connection()).incomeTaxClass(key.text);
    // False tells the base that the letter has no class; the boxes are left untouched.
    if (!taxClass)
        return false;
    txtClassName->setText(taxClass->name);
    txtRate->setText(taxClass->rate.toPlainString());
    // A code that does not fit the mask leaves the box as it was.
    const core::CodeMask& mask = core::accountCodeMask();
    if (mask.isComplete(taxClass->payableAccount) || mask.isEmpty(taxClass->payableAccount))
        txtPayableAcc->setText(taxClass->payableAccount);
    return true;
}

void IncomeTaxScreen::saveRow(const widgets::SetupKey& key)
{
    const std::optional<core::Decimal> rate = core::Decimal::leadingInRange(txtRate->text());
    // Thrown before the store is called, so a rejected rate leaves the stored class unchanged.
    if (!rate)
        throw core::Error(QStringLiteral("The tax rate is too large."));
    TaxClassStore(*connection()).save(key.text, IncomeTaxClass{txtClassName->text(), *rate, txtPayableAcc->text()});
}

}  // namespace tax

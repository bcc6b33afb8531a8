/*
 * Lets a user find, edit and save a transaction type under its text key. The base screen hands the
 * key to showRow and saveRow, and each of them opens a store on the connection just for that call.
 * unlistedNature_ links the two: it carries a loaded nature the list cannot show through to the
 * save.
 */
#include "inventory/accounts/transaction_type_screen.h"

#include "finder/lookup.h"
#include "inventory/accounts/transaction_type_store.h"
#include "widgets/control_registry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICACC.ctlICTRType", TransactionTypeScreen);

TransactionTypeScreen::TransactionTypeScreen(QWidget* parent) : SetupScreen(parent)
{
    widgets::FormBuilder form = fieldFrame("Transaction Types");
    QWidget* type = form.lookupBox(txtTypeID, cmdFind, "txtTypeID", "cmdFind", 4);
    txtDescp = form.box("txtDescp", 50);
    cboNature = form.list("cboNature", TransactionTypeStore::natureNames(), 0);
    form.row({{"Type ID:", type}}).row({{"Description:", txtDescp, 2}}).row({{"Nature:", cboNature}});

    setKeyBox(txtTypeID, KeyKind::Text);
    // Qt emits activated on a user's choice and not on setCurrentIndex, so showing a row does not
    // drop the kept nature.
    connect(cboNature, &QComboBox::activated, this, [this] { unlistedNature_.reset(); });
    connect(cmdFind, &QPushButton::clicked, this, [this] {
        finder::lookUpInto(txtTypeID, finder_, connection(),
                           {"Transaction Types", "ICTrTyp", {}, {}, 0, txtTypeID->text(), 0, window()});
    });
}

bool TransactionTypeScreen::showRow(const widgets::SetupKey& key)
{
    const std::optional<TransactionType> type = TransactionTypeStore(*connection()).find(key.text);
    if (!type)
        return false;
    txtDescp->setText(type->description);
    // With two names listed, a stored nature of 2 leaves the list blank (-1) and goes to
    // unlistedNature_.
    const bool listed = type->nature >= 0 && type->nature < cboNature->count();
    cboNature->setCurrentIndex(listed ? type->nature : -1);
    unlistedNature_ = listed ? std::nullopt : std::optional<int>(type->nature);
    return true;
}

void TransactionTypeScreen::saveRow(const widgets::SetupKey& key)
{
    // A kept nature wins over the list; with none kept, a blank list (-1) is saved as 0.
    const int nature = unlistedNature_.value_or(std::max(cboNature->currentIndex(), 0));
    TransactionTypeStore(*connection()).save(key.text, {txtDescp->text(), nature});
}

}  // namespace inventory

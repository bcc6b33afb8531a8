#include "inventory/accounts/transaction_type_screen.h"

#include "finder/lookup.h"
#include "inventory/accounts/transaction_type_store.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICACC.ctlICTRType", TransactionTypeScreen);

TransactionTypeScreen::TransactionTypeScreen(QWidget* parent) : SetupScreen(parent)
{
    auto* frame = new QGroupBox("Transaction Types", this);
    txtTypeID = widgets::typedBox(frame, "txtTypeID", 4);
    cmdFind = widgets::lookupButton(frame);
    txtDescp = widgets::typedBox(frame, "txtDescp", 50);
    cboNature = new QComboBox(frame);
    cboNature->setObjectName("cboNature");
    cboNature->addItems(TransactionTypeStore::natureNames());
    cboNature->setCurrentIndex(0);

    auto* fields = new QGridLayout(frame);
    fields->addWidget(new QLabel("Type ID:", frame), 0, 0);
    fields->addWidget(txtTypeID, 0, 1);
    fields->addWidget(cmdFind, 0, 2);
    fields->addWidget(new QLabel("Description:", frame), 1, 0);
    fields->addWidget(txtDescp, 1, 1, 1, 2);
    fields->addWidget(new QLabel("Nature:", frame), 2, 0);
    fields->addWidget(cboNature, 2, 1);
    placeBelowFrame(frame);

    setKeyBox(txtTypeID, KeyKind::Text);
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
    const bool listed = type->nature >= 0 && type->nature < cboNature->count();
    cboNature->setCurrentIndex(listed ? type->nature : -1);
    unlistedNature_ = listed ? std::nullopt : std::optional<int>(type->nature);
    return true;
}

void TransactionTypeScreen::saveRow(const widgets::SetupKey& key)
{
    const int nature = unlistedNature_.value_or(std::max(cboNature->currentIndex(), 0));
    TransactionTypeStore(*connection()).save(key.text, {txtDescp->text(), nature});
}

}  // namespace inventory

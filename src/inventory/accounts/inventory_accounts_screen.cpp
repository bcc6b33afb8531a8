/*
 * Builds the form that keeps a set of ledger accounts for a pair of location and item segment, and
 * connects it to InventoryAccountsStore. The segment is the key box, but key() stays empty until a
 * location is typed as well, so a row is addressed by both. link_ picks the segment level, which
 * sets the caption, the input mask, the lookup list and the table the segment names come from. The
 * segment, account and price list boxes share checkCode, which fills the name box beside them both
 * when the user leaves a box and after showRow has loaded a row.
 */
#include "inventory/accounts/inventory_accounts_screen.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "inventory/accounts/inventory_accounts_store.h"
#include "inventory/accounts/segment_level.h"
#include "widgets/code_edit.h"
#include "widgets/control_registry.h"
#include "widgets/lookup_button.h"
#include "widgets/screen_boxes.h"
#include "widgets/screen_messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace inventory {

KESTRIX_REGISTER_CONTROL("QvICACC.ctlICACCTS", InventoryAccountsScreen);

namespace {

const QString kAccountsCaption = QStringLiteral("Chart of Account");

QLineEdit* nameBox(QWidget* parent, const char* name)
{
    QLineEdit* box = widgets::shownBox(parent);
    box->setObjectName(name);
    box->setBackgroundRole(QPalette::Button);
    return box;
}

// The colour is set on every call, since the red of an earlier "Not Found." would otherwise stay
// on a valid name.
void showName(QLineEdit* box, const QString& text, bool found)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, found ? Qt::black : Qt::red);
    box->setPalette(palette);
    box->setText(text);
}

}  // namespace

InventoryAccountsScreen::InventoryAccountsScreen(QWidget* parent) : SetupScreen(parent)
{
    txtLocID = widgets::typedBox(this, "txtLocID", 10);
    cmdFM = widgets::lookupButton(this);
    txtLocName = nameBox(this, "txtLocName");
    lblSeg = new QLabel("IC Segment:", this);
    txtSegID = new QLineEdit(this);
    txtSegID->setObjectName("txtSegID");
    // This is only a starting mask; applySegmentLevel replaces it once link_ names a level with a
    // different one.
    txtSegID->setInputMask(widgets::CodeEdit::inputMaskFor(core::CodeMask("##-##-##")));
    cmdFindSeg = widgets::lookupButton(this);
    txtSegVal = nameBox(this, "txtSegVal");

    auto* tabs = new QTabWidget(this);
    auto* Frame2 = new QGroupBox(tabs);
    auto* rows = new QGridLayout(Frame2);
    // The last argument filters only the lookup list. checkAccount finds a typed code in GLAMF by
    // the code alone.
    txtAccRec = accountRow(Frame2, rows, 0, "Receipts Account:", "txtAccRec", txtAccRecName, "txtAccRecName", "SubLedger=0");
    txtAccRet = accountRow(Frame2, rows, 1, "Returns Account:", "txtAccRet", txtAccRetName, "txtAccRetName", "SubLedger=0");
    // txtAccCost holds the adjustment account, which the store keeps in the column AccCost; the
    // cost of sales account is in txtCOGS.
    txtAccCost = accountRow(Frame2, rows, 2, "Adjustment A/C:", "txtAccCost", txtAccAdjName, "txtAccAdjName", "SubLedger=0");
    txtSales = accountRow(Frame2, rows, 3, "Sales Account:", "txtSales", txtSaleAccountName, "txtSaleAccountName",
                          "SLType in (2,3)");
    txtSalesRet = accountRow(Frame2, rows, 4, "Sales Return A/C:", "txtSalesRet", txtSaleRetAccountName,
                             "txtSaleRetAccountName", "SLType in (2,3)");
    txtCOGS = accountRow(Frame2, rows, 5, "COGS Account:", "txtCOGS", txtCOGSName, "txtCOGSName", "SubLedger=0");
    tabs->addTab(Frame2, "Configuration");

    auto* ledger = new QWidget(tabs);
    auto* frmLedger = new QGroupBox("Ledger will be maintained on", ledger);
    optSpecifiedCost = new QRadioButton("Specified Costing Method", frmLedger);
    optSellingPrice = new QRadioButton("On Selling Price", frmLedger);
    auto* choices = new QGridLayout(frmLedger);
    choices->addWidget(optSpecifiedCost, 0, 0);
    choices->addWidget(optSellingPrice, 0, 1);
    Frame1 = new QGroupBox("Unrealized Profit Account && Price List selection (on Selling Price)", ledger);
    auto* sellingPrice = new QGridLayout(Frame1);
    txtAccUnRlzPr = accountRow(Frame1, sellingPrice, 0, "U. P. Account:", "txtAccUnRlzPr", txtAccUnRlzPrName,
                               "txtAccUnRlzPrName", "SubLedger=0");
    txtPriceList = widgets::typedBox(Frame1, "txtPriceList", 64);
    auto* cmdFindPrc = widgets::lookupButton(Frame1);
    txtPriceListName = nameBox(Frame1, "txtPriceListName");
    sellingPrice->addWidget(new QLabel("Price List Code:", Frame1), 1, 0);
    sellingPrice->addWidget(txtPriceList, 1, 1);
    sellingPrice->addWidget(cmdFindPrc, 1, 2);
    sellingPrice->addWidget(txtPriceListName, 1, 3);
    auto* ledgerLayout = new QGridLayout(ledger);
    ledgerLayout->addWidget(frmLedger, 0, 0);
    ledgerLayout->addWidget(Frame1, 1, 0);
    tabs->addTab(ledger, "Ledger Maintenance");

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Location ID:", this), 0, 0);
    layout->addWidget(txtLocID, 0, 1);
    layout->addWidget(cmdFM, 0, 2);
    layout->addWidget(txtLocName, 0, 3, 1, 2);
    layout->addWidget(lblSeg, 1, 0);
    layout->addWidget(txtSegID, 1, 1);
    layout->addWidget(cmdFindSeg, 1, 2);
    layout->addWidget(txtSegVal, 1, 3, 1, 2);
    layout->addWidget(tabs, 2, 0, 1, 5);
    layout->addWidget(cmdSave, 3, 2);
    layout->addWidget(cmdDelete, 3, 3);
    layout->addWidget(cmdClose, 3, 4);

    // Frame1 is hidden by hand because the signal is connected only afterwards. From then on
    // toggled reports both checking and unchecking, and the two buttons exclude each other as
    // children of one parent, so going back to the specified method hides the frame again.
    optSpecifiedCost->setChecked(true);
    Frame1->setVisible(false);
    connect(optSellingPrice, &QRadioButton::toggled, Frame1, &QWidget::setVisible);

    // The segment box gets no leave check of its own below, because keyLeft does that work for the
    // key box.
    setKeyBox(txtSegID, KeyKind::Text);
    setDesignSize(8400, 5700);
    checks_.validateOnLeave(txtLocID, [this] { return checkLocation(); });
    checks_.validateOnLeave(txtPriceList, [this] { return checkPriceList(); });
    connect(cmdFM, &QPushButton::clicked, this, [this] { find(txtLocID, "Locations", "ICLOC"); });
    connect(cmdFindSeg, &QPushButton::clicked, this, [this] {
        // Calling linkOnSegment() instead of reading link_ brings the caption and mask up to date
        // before the lookup writes into the box. A link without a level opens no lookup.
        if (const auto level = segmentLevel(linkOnSegment()))
            find(txtSegID, level->lookupTitle, level->lookupSource);
    });
    connect(cmdFindPrc, &QPushButton::clicked, this, [this] { find(txtPriceList, "Price List Codes", "ICPRC"); });
}

// Lays out one line of the grid and wires its leave check and its lookup. The code box is
// returned, while the name box goes out through nameBoxOut; it must be set before the check is
// registered, because the check keeps a copy of that pointer.
QLineEdit* InventoryAccountsScreen::accountRow(QWidget* parent, QGridLayout* grid, int row, const char* caption,
                                               const char* name, QLineEdit*& nameBoxOut, const char* nameBoxName,
                                               const QString& filter)
{
    QLineEdit* box = widgets::typedBox(parent, name, 64);
    auto* button = widgets::lookupButton(parent);
    nameBoxOut = nameBox(parent, nameBoxName);
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(button, row, 2);
    grid->addWidget(nameBoxOut, row, 3);
    QLineEdit* shown = nameBoxOut;
    checks_.validateOnLeave(box, [this, box, shown] { return checkAccount(box, shown); });
    connect(button, &QPushButton::clicked, this, [this, box, filter] { find(box, kAccountsCaption, "GLAMF", filter); });
    return box;
}

int InventoryAccountsScreen::linkOnSegment()
{
    applySegmentLevel();
    return link_;
}

// Setting LinkOnSegment only stores the number, so the caption and mask follow here or at the next
// read of the property.
void InventoryAccountsScreen::setUp()
{
    applySegmentLevel();
}

void InventoryAccountsScreen::applySegmentLevel()
{
    const std::optional<SegmentLevel> level = segmentLevel(link_);
    // A link without a level keeps the caption and mask that are already there.
    if (!level)
        return;
    lblSeg->setText(level->caption);
    const QString mask = widgets::CodeEdit::inputMaskFor(core::CodeMask(level->mask));
    // The text typed stays when the mask is applied again.
    if (txtSegID->inputMask() != mask)
        txtSegID->setInputMask(mask);
}

// Unfilled places show as "_", so the segment counts as entered once one of the first two places
// is filled: "__-__-__" is empty, while "01-__-__" is not.
bool InventoryAccountsScreen::segmentShown() const
{
    return !txtSegID->displayText().startsWith("__");
}

widgets::SetupKey InventoryAccountsScreen::key() const
{
    if (txtLocID->text().isEmpty() || !segmentShown())
        return {};
    // displayText keeps the unfilled places of the mask, where text() would drop them and shift
    // the code.
    return widgets::textKey(txtSegID->displayText());
}

bool InventoryAccountsScreen::checkLocation()
{
    const std::int64_t number = core::leadingNumber(txtLocID->text());
    if (number == 0 || !connection())
        return true;
    std::optional<QString> name;
    // A lookup that fails does not hold the user in the box; only a location that was looked up
    // and is missing does.
    if (!widgets::guarded(this, [&] { name = InventoryAccountsStore(*connection()).locationName(number); }))
        return true;
    if (!name) {
        widgets::warn(this, "Location not found.");
        return false;
    }
    txtLocName->setText(*name);
    // Another location after a load loads again, so a save never overwrites
    // a stored row the user has not seen.
    if (cmdSave->isEnabled() && key().ready())
        lookUp();
    return true;
}

// nameOf does the lookup, and its result decides the text, the colour and the outcome. Without a
// connection the name is cleared and the check passes; when the lookup itself fails the check also
// passes, but the name box stays as it was.
bool InventoryAccountsScreen::checkCode(QLineEdit* box, QLineEdit* shown, const NameOf& nameOf, const QString& missing)
{
    if (box->text().trimmed().isEmpty() || !connection()) {
        shown->clear();
        return true;
    }
    std::optional<QString> name;
    if (!widgets::guarded(this, [&] {
            InventoryAccountsStore store(*connection());
            name = nameOf(store, box->text());
        }))
        return true;
    showName(shown, name.value_or(missing), name.has_value());
    return name.has_value();
}

bool InventoryAccountsScreen::checkSegment()
{
    // This test has to come first: under a mask the text of an untouched box still holds the
    // separators, such as "--", so the blank test in checkCode would not take it for empty.
    if (!segmentShown()) {
        txtSegVal->clear();
        return true;
    }
    return checkCode(txtSegID, txtSegVal,
                     [this](InventoryAccountsStore& store, const QString&) {
                         // The code handed over by checkCode is ignored because it comes from
                         // text(); the name is looked up by displayText(), the same form key()
                         // uses.
                         return store.segmentName(link_, txtSegID->displayText());
                     },
                     "Segment Value Not Found.");
}

bool InventoryAccountsScreen::checkAccount(QLineEdit* box, QLineEdit* shown)
{
    return checkCode(box, shown, [](InventoryAccountsStore& store, const QString& code) { return store.accountName(code); },
                     "Not Found.");
}

bool InventoryAccountsScreen::checkPriceList()
{
    return checkCode(txtPriceList, txtPriceListName,
                     [](InventoryAccountsStore& store, const QString& code) { return store.priceListName(code); },
                     "Not Found.");
}

// The row is looked up even when the segment has no name, so accounts stored under such a code can
// still be seen. The result reports only the segment check.
bool InventoryAccountsScreen::keyLeft()
{
    const bool found = checkSegment();
    lookUp();
    return found;
}

bool InventoryAccountsScreen::showRow(const widgets::SetupKey& key)
{
    const std::optional<InventoryAccounts> accounts =
        InventoryAccountsStore(*connection()).find(txtLocID->text(), key.text);
    // Without a row the accounts shown are the ones a save stores for this pair.
    if (!accounts)
        return false;
    txtAccRec->setText(accounts->receipts);
    txtAccRet->setText(accounts->returns);
    txtAccCost->setText(accounts->adjustment);
    txtSales->setText(accounts->sales);
    txtSalesRet->setText(accounts->salesReturns);
    txtCOGS->setText(accounts->costOfSales);
    (accounts->onSellingPrice ? optSellingPrice : optSpecifiedCost)->setChecked(true);
    // Both are empty in a row that save stored under the specified method, and the frame around
    // them is then hidden.
    txtAccUnRlzPr->setText(accounts->unrealizedProfit);
    txtPriceList->setText(accounts->priceList);
    // Filling the boxes from code is not the user leaving them, so the names are refreshed by
    // hand. The results are ignored on purpose: a stored code that no longer exists shows "Not
    // Found." in red, yet the row counts as loaded.
    checkSegment();
    checkAccount(txtAccRec, txtAccRecName);
    checkAccount(txtAccRet, txtAccRetName);
    checkAccount(txtAccUnRlzPr, txtAccUnRlzPrName);
    checkAccount(txtAccCost, txtAccAdjName);
    checkPriceList();
    checkAccount(txtSales, txtSaleAccountName);
    checkAccount(txtSalesRet, txtSaleRetAccountName);
    checkAccount(txtCOGS, txtCOGSName);
    return true;
}

// The values reach InventoryAccounts by position, so their order must follow its fields. Most are
// plain text, and two swapped accounts would still compile.
void InventoryAccountsScreen::saveRow(const widgets::SetupKey& key)
{
    InventoryAccountsStore(*connection())
        .save(txtLocID->text(), key.text,
              {txtAccRec->text(), txtAccRet->text(), txtAccCost->text(), txtSales->text(), txtSalesRet->text(),
               txtCOGS->text(), optSellingPrice->isChecked(), txtAccUnRlzPr->text(), txtPriceList->text()});
}

void InventoryAccountsScreen::find(QLineEdit* box, const QString& caption, const QString& source, const QString& filter)
{
    // The lookup starts from displayText, so a masked segment is passed with its separators and
    // unfilled places.
    finder::lookUpInto(box, finder_, connection(), {caption, source, filter, {}, 0, box->displayText(), 0, window()});
}

}  // namespace inventory

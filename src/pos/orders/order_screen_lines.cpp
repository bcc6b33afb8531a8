// The lines grid: its rows behind the order's lines, and what a typed
// cell, a lookup button and F5 do.
#include "pos/orders/order_screen.h"

#include "finder/lookup.h"
#include "pos/orders/order_checks.h"
#include "pos/pricing/line_grid_hooks.h"
#include "pos/pricing/sale_item_lookup.h"
#include "pos/pricing/sale_lookups.h"
#include "pos/pricing/sale_line_edit.h"
#include "widgets/data_grid.h"
#include "widgets/screen_messages.h"

#include <QCheckBox>
#include <QLineEdit>

namespace pos {

namespace {

// The range relies on the order of the column constants: it starts at the first tax rate and ends
// just before the promotion rate. A column inserted between them is shown and hidden with the
// taxes.
constexpr int kFirstTaxColumn = ColTaxRate1;
constexpr int kLastTaxColumn = ColPromoRate - 1;

}  // namespace

void OrderScreen::setUpGrid()
{
    setUpLinesGrid(this, grdDetail, lines_, kDetailWidthsKey);
    setUpLinesGrid(this, grdPay, payments_, {}, false);
    connectLineGrid(this, *grdDetail,
                    {[this] { return lineIsValid(); }, [this](int col) { cellCommitted(col); },
                     [this](int col) { lookUpCell(col); }, [this] { recompute(); }});
}

// Works on a copy of the line being edited and writes it back at the end. The header is taken
// first, so the lookup and the amounts use the price list and switches now on the screen. When
// commitCell returns false, the grid is left as it is.
void OrderScreen::cellCommitted(int col)
{
    SaleLine line = lines_.lineInEdit(*grdDetail);
    takeHeader();
    if (col == ColItemCode) {
        widgets::guarded(this, [&] { itemLookup_->lookupItem(line, order_.priceList(), order_.withholding()); });
    } else if (col == ColUnit) {
        widgets::guarded(this, [&] { itemLookup_->lookupUnitConversion(line); });
        // Each step works on the line as the one before left it: the conversion, then the amount,
        // then the taxes.
        amountFromRate(line);
        order_.computeLineAmounts(line);
    } else if (!order_.commitCell(line, col)) {
        return;
    }
    lines_.showInEdit(*grdDetail, line);
}

// For a header change that affects the line being edited. Without a current line it does nothing.
void OrderScreen::taxCurrentLine()
{
    if (!holdsCurrentLine(*grdDetail))
        return;
    SaleLine line = lines_.lineInEdit(*grdDetail);
    takeHeader();
    order_.computeLineAmounts(line);
    lines_.showInEdit(*grdDetail, line);
}

void OrderScreen::showTaxColumns()
{
    for (int col = kFirstTaxColumn; col <= kLastTaxColumn; ++col) {
        grdDetail->setColumnShown(col, chkShowTaxCols->isChecked());
        grdDetail->setColumnTyped(col, chkShowTaxCols->isChecked());
    }
}

// Only the item code and the unit have a lookup; in other columns this just returns the focus to
// the same cell. An empty choice leaves the cell alone, and an accepted one is handled by
// cellCommitted as if typed.
void OrderScreen::lookUpCell(int col)
{
    if (col == ColItemCode || col == ColUnit) {
        const QString item = grdDetail->text(ColItemCode);
        const finder::Lookup lookup = col == ColItemCode ? saleItemLookup(item, window())
                                                         : saleUnitLookup(item, grdDetail->text(ColUnit), window());
        const QString chosen = finder::lookUp(finder_, *connection(), lookup);
        if (!chosen.isEmpty() && grdDetail->setValue(col, col == ColUnit ? chosen.trimmed() : chosen))
            cellCommitted(col);
    }
    grdDetail->setFocus();
    grdDetail->setCurrentCell(grdDetail->currentRow(), col);
}

bool OrderScreen::lineIsValid()
{
    const std::optional<QString> failure = checkLine(lines_.lineInEdit(*grdDetail), order_.settings.serialRequired);
    if (!failure)
        return true;
    widgets::reportFailure(this, *failure);
    return false;
}

}  // namespace pos

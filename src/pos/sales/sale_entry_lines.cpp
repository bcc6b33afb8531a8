// The lines grid: its rows behind the document's lines, and what a typed
// cell, a lookup button, F5 and a stored line do.
#include "pos/sales/sale_entry_screen.h"

#include "core/leading_number.h"
#include "pos/pricing/line_grid_hooks.h"
#include "pos/pricing/sale_item_lookup.h"
#include "pos/sales/sale_grid_columns.h"
#include "pos/pricing/sale_line_edit.h"
#include "pos/pricing/sale_lookups.h"
#include "pos/sales/sale_numbers.h"
#include "pos/sales/sale_stock.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/screen_messages.h"

#include <QCheckBox>
#include <QLineEdit>

namespace pos {

void SaleEntryScreen::connectGrid()
{
    connectLineGrid(this, *grdDetail,
                    {[this] { return lineIsValid(); }, [this](int col) { cellCommitted(col); },
                     [this](int col) { lookUpCell(col); }, [this] { recompute(); }});
}

// Edits a copy of the row in edit and puts it back with showInEdit at the end. A column with no
// rule returns before that, so the cell stays as typed.
void SaleEntryScreen::cellCommitted(int col)
{
    SaleLine line = lines_.lineInEdit(*grdDetail);
    if (col == ColItemCode) {
        const PriceList& list = currentPriceList();
        // The result of guarded is not looked at: the line is taxed or shown again even when the
        // lookup fails.
        widgets::guarded(this, [&] { itemLookup_->lookupItem(line, list, {chkWHTax->isChecked(), withholdingPercent_}); });
    } else if (col == ColUnit) {
        widgets::guarded(this, [&] { itemLookup_->lookupUnitConversion(line); });
        amountFromRate(line);
        syncHeader();
        sale_.calcLineTax(line);
    } else if (applyNumericCellRule(line, col)) {
        // The header goes first, so that calcLineTax finds the tax checkboxes and the price list
        // in sale_ as they stand now.
        syncHeader();
        sale_.calcLineTax(line);
    } else {
        return;
    }
    lines_.showInEdit(*grdDetail, line);
}

void SaleEntryScreen::taxCurrentLine()
{
    if (!holdsCurrentLine(*grdDetail))
        return;
    SaleLine line = lines_.lineInEdit(*grdDetail);
    syncHeader();
    sale_.calcLineTax(line);
    lines_.showInEdit(*grdDetail, line);
}

void SaleEntryScreen::lookUpCell(int col)
{
    if (col == ColItemCode || col == ColUnit) {
        const finder::Lookup lookup =
            col == ColItemCode ? saleItemLookup(grdDetail->text(ColItemCode), window())
                               : saleUnitLookup(grdDetail->text(ColItemCode), grdDetail->text(ColUnit), window());
        const QString chosen = finder::lookUp(finder_, *connection(), lookup);
        // An empty choice, or a value the grid does not take, changes nothing. The follow-up is
        // called here by hand, and a new unit also refreshes the totals.
        if (!chosen.isEmpty() && grdDetail->setValue(col, chosen)) {
            cellCommitted(col);
            if (col == ColUnit)
                recompute();
        }
    }
    grdDetail->setFocus();
    grdDetail->setCurrentCell(grdDetail->currentRow(), col);
}

// Checks a copy of all the lines with the edited one put in, so the stored rows stay untouched
// until the answer is known. With three stored lines, an edit on row 1 replaces lines[1] and index
// is 1; an edit on row 3, the new row, is appended and index is 3.
bool SaleEntryScreen::lineIsValid()
{
    std::vector<SaleLine> lines = lines_.lines();
    const int row = grdDetail->currentRow();
    int index = row;
    if (row >= 0 && row < int(lines.size())) {
        lines[std::size_t(row)] = lines_.lineInEdit(*grdDetail);
    } else {
        lines.push_back(lines_.lineInEdit(*grdDetail));
        index = int(lines.size()) - 1;
    }
    const std::int64_t typedNo = core::leadingNumber(txtDocNo->text());
    std::optional<QString> failure;
    // Stock is read from the database here, so a failed read refuses the line just as a broken
    // rule does.
    if (!widgets::guarded(this, [&] {
            const int docNo = int(stockSaleNo(*connection(), locId(), typedNo));
            failure = validateLine(lines, index, lineRules_, saleStock(itemCost_, locId(), dtpDocDate->date(), docNo));
        }))
        return false;
    if (!failure)
        return true;
    widgets::reportFailure(this, *failure);
    return false;
}

}  // namespace pos

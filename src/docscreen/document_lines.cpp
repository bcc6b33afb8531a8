// The frame's line entry: the grid's set-up and the routines of the first
// five columns, the key filter, the search marking and the heading sort.
#include "docscreen/document_screen.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "widgets/cell_value.h"
#include "widgets/column_widths.h"
#include "widgets/data_grid.h"
#include "docscreen/frame_lookups.h"
#include "docscreen/line_lookups.h"
#include "docscreen/line_rules.h"
#include "widgets/line_table.h"
#include "widgets/twips.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace docscreen {

// Prepares the main grid: the shared line entry first, then the search and sort that values_ may
// switch on for this screen, and last an empty form.
void DocumentScreen::setupGrid()
{
    connectLineEntry(grdDetail, lines_);
    grdDetail->loadColumnWidths(values_.columnsKey);
    if (values_.searchOnRightClick) {
        // Qt sends customContextMenuRequested only under this policy, so a right click reaches
        // askSearch just on screens that want the search.
        grdDetail->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grdDetail, &QWidget::customContextMenuRequested, this, &DocumentScreen::askSearch);
    }
    // The sort order the grid sends is ignored: a click on a heading sorts upwards each time.
    if (values_.sortOnHeadingClick)
        connect(grdDetail, &widgets::DataGrid::sortRequested, this,
                [this](int col, Qt::SortOrder) { lines_.sortRows(col, Qt::AscendingOrder); });
    clearForm();
}

// Gives a further grid the same line entry as the main one, with its widths kept under its own
// key. Its table needs the same leading columns, because the lookups address cells by ItemCode,
// Description, Unit and Conversion. Search and heading sort stay with the main grid.
void DocumentScreen::addLineGrid(widgets::DataGrid* grid, widgets::LineTable& lines, const QString& columnsKey)
{
    connectLineEntry(grid, lines);
    grid->loadColumnWidths(columnsKey);
    widgets::saveWidthsWhenFocusLeaves(this, grid, columnsKey);
}

// Sets up the columns and editing rights and routes the grid's events to the routines below. These
// find their line through lineGrid_ alone, so a handler has to set it before calling them; one
// that did not would work on whichever grid was used last.
void DocumentScreen::connectLineEntry(widgets::DataGrid* grid, widgets::LineTable& lines)
{
    grid->setColumns(lines.gridColumns());
    grid->setAllowAddNew(true);
    grid->setAllowDelete(true);
    grid->setAllowUpdate(true);
    grid->setFont(widgets::designFont(grid, 9));
    grid->verticalHeader()->setDefaultSectionSize(widgets::DesignUnits(grid).down(250));
    grid->setWrapCellPointer(true);
    lines.attach(grid);

    // Each handler works on the line of the grid that raised it.
    connect(grid, &widgets::DataGrid::buttonClicked, this, [this, grid](int col) {
        lineGrid_ = grid;
        lookUpCell(col);
    });
    connect(grid, &widgets::DataGrid::afterColUpdate, this, [this, grid](int col) {
        lineGrid_ = grid;
        afterCellUpdate(col);
    });
    grid->setBeforeUpdate([this, grid] {
        lineGrid_ = grid;
        // A failing step refuses the commit.
        try {
            return lineMayBeCommitted();
        } catch (const core::Error&) {
            return false;
        }
    });
    // Totals follow committed and deleted lines, not the single cells of a line still being typed.
    connect(grid, &widgets::DataGrid::afterUpdate, this, &DocumentScreen::computeTotals);
    connect(grid, &widgets::DataGrid::afterDelete, this, &DocumentScreen::computeTotals);
    grid->addKeyFilter([this, grid](QKeyEvent* event) {
        lineGrid_ = grid;
        return filterKey(event);
    });
}

// Creates the lookups on first use. The result is null without a connection or when the creation
// fails, so callers must test it; as nothing is kept after a failure, the next call tries again.
LineLookups* DocumentScreen::lineLookups()
{
    if (!lineLookups_ && connection()) {
        try {
            lineLookups_ = std::make_unique<LineLookups>(*connection());
        } catch (const core::Error&) {
            // The statements cannot be prepared: the lookups find nothing.
        }
    }
    return lineLookups_.get();
}

// Opens the finder for the item or unit cell, starting from the text typed there. Other columns,
// or a screen without a connection, do nothing.
void DocumentScreen::lookUpCell(int col)
{
    if ((col != ItemCode && col != Unit) || !connection())
        return;
    const QString typed = lineGrid_->text(col);
    // Units are searched for the line's own item. Items are searched either in the stock of the
    // location in txtLocID or in the full list, as values_.itemsInStock says.
    const finder::Lookup lookup = col == Unit ? unitLookup(lineGrid_->text(ItemCode), typed, window())
                                  : values_.itemsInStock ? stockLookup(boxNumber(txtLocID), typed, window())
                                                         : itemLookup(typed, window());
    const QString chosen = finder::lookUp(finder_, *connection(), lookup);
    // A chosen value gets the same follow-up here that a typed one gets through afterColUpdate. An
    // empty choice leaves the cell as it was.
    if (!chosen.isEmpty() && lineGrid_->setValue(col, chosen))
        afterCellUpdate(col);
    // Focus goes back to the same cell even when nothing was chosen, so that typing can go on
    // there.
    lineGrid_->setFocus();
    lineGrid_->setCurrentCell(lineGrid_->currentRow(), col);
}

// Item and unit changes have their own routines, which end in itemLookedUp and unitLookedUp when
// the cell is not empty; cellChanged is called just for the other columns.
void DocumentScreen::afterCellUpdate(int col)
{
    if (col == ItemCode)
        lookupItem();
    else if (col == Unit)
        lookupUnitConversion();
    else
        cellChanged(col);
}

// Replaces the typed code with the found item's own id and fills in its description, then passes
// the result to itemLookedUp, also when no item was found. An emptied code clears the description
// and returns without that call.
void DocumentScreen::lookupItem()
{
    const QString code = lineGrid_->text(ItemCode);
    if (code.isEmpty()) {
        lineGrid_->setValue(Description, QString());
        return;
    }
    std::optional<database::FoundItem> found;
    try {
        if (LineLookups* lookups = lineLookups())
            found = lookups->item(code);
    } catch (const core::Error&) {
        // A failed read counts as no item: the line check refuses the line.
    }
    // Where the screen accepts item codes alone, a match through another kind of code is treated
    // as not found.
    if (found && values_.itemCodeOnly && found->kind != database::ItemCodeKind::ItemCode)
        found.reset();
    if (found) {
        lineGrid_->setValue(ItemCode, found->itemId);
        lineGrid_->setValue(Description, found->description);
        // A unit already on the line stays, with its conversion, unless the screen lets the item
        // set it. The stock unit is the base of the conversion, hence the factor 1.
        if (values_.itemSetsUnit || lineGrid_->text(Unit).isEmpty()) {
            lineGrid_->setValue(Unit, found->stockUnit);
            lineGrid_->setValue(Conversion, widgets::decimalCell(1));
        }
    } else {
        lineGrid_->setValue(Description, QString());
    }
    itemLookedUp(found);
}

// Reads the item again by the line's code. The result is empty when there is no such item, no
// lookups or a failed read.
QString DocumentScreen::lineStockUnit()
{
    try {
        if (LineLookups* lookups = lineLookups())
            if (const auto item = lookups->item(lineGrid_->text(ItemCode)))
                return item->stockUnit;
    } catch (const core::Error&) {
    }
    return {};
}

// Sets the factor for the unit just entered. For an item stocked in PCS with a BOX of 12, BOX
// gives 12. A unit the item does not have stays with factor 1 if values_.unknownUnitStays is set,
// and otherwise turns into PCS with factor 1. A failed read is handled like an unknown unit, and
// an empty unit changes nothing.
void DocumentScreen::lookupUnitConversion()
{
    const QString unit = lineGrid_->text(Unit);
    if (unit.isEmpty())
        return;
    std::optional<core::Decimal> conversion;
    try {
        if (LineLookups* lookups = lineLookups())
            conversion = lookups->conversion(lineGrid_->text(ItemCode), unit);
    } catch (const core::Error&) {
    }
    if (conversion) {
        lineGrid_->setValue(Conversion, widgets::decimalCell(*conversion));
    } else if (values_.unknownUnitStays) {
        lineGrid_->setValue(Conversion, widgets::decimalCell(1));
    } else {
        // A unit the item lacks becomes this line's item's own stock unit.
        lineGrid_->setValue(Unit, lineStockUnit());
        lineGrid_->setValue(Conversion, widgets::decimalCell(1));
    }
    unitLookedUp();
}

// Shows the reason and returns false when blankCellRefusal has an objection to the current line;
// an empty text from it means the line passes.
bool DocumentScreen::validateLine()
{
    const QString refusal = blankCellRefusal(*lineGrid_);
    if (refusal.isEmpty())
        return true;
    platform::Prompts::message(refusal, caption(), platform::MessageIcon::Critical);
    return false;
}

// Returns true for a key that is dealt with here and must go no further, and false to let the grid
// have it. F5 is tested before the numeric check, so it opens the finder whether or not the column
// is numeric.
bool DocumentScreen::filterKey(QKeyEvent* event)
{
    const int col = lineGrid_->currentColumn();
    if (values_.lookupsOnF5 && event->type() == QEvent::KeyPress && event->key() == Qt::Key_F5 &&
        event->modifiers() == Qt::NoModifier && (col == ItemCode || col == Unit)) {
        lookUpCell(col);
        return true;
    }
    // Key releases and columns not listed as numeric are passed on without a check.
    if (event->type() != QEvent::KeyPress || !values_.numericColumns.contains(col))
        return false;
    switch (numberKey(*event)) {
    case NumberKey::Passes:
        return false;
    case NumberKey::Plus:
        if (!values_.plusAccepted)
            return true;
        // The column is remembered and the plus still passes on, so later handling of the key can
        // tell which cell it was meant for.
        calculatorColumn_ = col;
        return false;
    case NumberKey::Refused:
        break;
    }
    return true;
}

// Asks for a text and marks the lines whose description contains it, whatever the case: "tea"
// marks "Green Tea". Lines are marked, not hidden. The text is held in a member because the styler
// reads it later, whenever a row is styled.
void DocumentScreen::askSearch()
{
    // Cancel searches for the empty text, which marks every line with a description.
    m_search = platform::Prompts::inputBox("Enter Item Description", "Item Filter").value_or(QString());
    grdDetail->setRowStyler([this](int row) {
        // The grid can ask about the row for a new line, which has no entry in lines_ yet, so it
        // is styled without reading a cell.
        if (row >= lines_.rowCount())
            return grdDetail->rowStyle(QStringLiteral("Normal"));
        const QString description = widgets::cellText(lines_.cell(row, Description));
        const bool marked = !description.isEmpty() && description.contains(m_search, Qt::CaseInsensitive);
        return grdDetail->rowStyle(marked ? QStringLiteral("Search") : QStringLiteral("Normal"));
    });
    // Requests a repaint, so that the new marking shows at once.
    grdDetail->viewport()->update();
}

}  // namespace docscreen

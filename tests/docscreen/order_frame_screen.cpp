/*
 * A small purchase order screen that puts the shared document frame to work for the tests. The
 * constructor hands the frame its values and line columns and lays out the form; the frame then
 * calls the overrides to clear the header, load an order, add up totals and react to lookups and
 * cell changes. Lines live in lines_, which the grid edits, loadDocument fills and the totals
 * follow. Lookups are also recorded in public fields for the tests to read.
 */
#include "order_frame_screen.h"

#include "database/item_by_any_code.h"
#include "purchasing/orders/order_columns.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "widgets/control_registry.h"
#include "widgets/data_grid.h"
#include "widgets/date_picker.h"
#include "widgets/grid_layout_store.h"

#include <QLineEdit>
#include <QPushButton>

// The tests open the screen by OrderFrameScreen::kProgId, so that id and the one registered here
// must stay the same.
KESTRIX_REGISTER_CONTROL("QvTEST.ctlOrderFrame", docscreen_test::OrderFrameScreen);

namespace docscreen_test {

namespace {

docscreen::FrameValues orderValues()
{
    // The values are matched by position, so their order must follow FrameValues. Tests rely on
    // the caption, the size, the widths key and "Receipts", which shows up in the finder's
    // caption.
    return {"Purchase Orders", QSize(10890, 6915), widgets::GridLayoutStore::kestrixKey("ICRECCols"), "POH",
            "Receipts", {4, 5, 6}, true, true, true, false};
}

}  // namespace

// The base is constructed before the members, so lines_ does not exist yet when it is passed on;
// the DocumentScreen constructor must not use its contents.
OrderFrameScreen::OrderFrameScreen(QWidget* parent)
    : DocumentScreen(orderValues(), lines_, parent), lines_(purchasing::orders::orderColumns())
{
    widgets::FormBuilder& builder = form();
    txtNarration = builder.box("txtNarration", 100);
    txtTotalQty = builder.amountBox("txtTotalQty");
    txtTotalAmt = builder.amountBox("txtTotalAmt");
    txtInclTax = builder.amountBox("txtInclTax");
    txtBillAmt = builder.amountBox("txtBillAmt");
    builder.row({{"Location ID:", locationPlace()}, {{}, txtLocName}, {"Document No.:", docNoPlace()}})
        .row({{"Documnt Date:", dtpDocDate}, {"Narration:", txtNarration, 3}})
        .wide(grdDetail)
        .row({{"Tax:", txtInclTax}, {"Total Qty.:", txtTotalQty}, {"Total Amount:", txtTotalAmt}})
        .row({{"Bill Amount (Including Tax):", txtBillAmt}})
        .row({{{}, cmdSave}, {{}, cmdDelete}, {{}, cmdClose}});
}

void OrderFrameScreen::resetHeader()
{
    txtNarration->clear();
}

void OrderFrameScreen::computeTotals()
{
    const core::Decimal amount = columnTotal(Amount);
    const core::Decimal tax = columnTotal(TaxAmount);
    txtTotalQty->setText(columnTotal(Quantity).format(2));
    txtTotalAmt->setText(amount.format(2));
    txtInclTax->setText(tax.format(2));
    // The sum is taken from the full decimals and rounded once, so it can differ in the last digit
    // from the two rounded boxes added together.
    txtBillAmt->setText((amount + tax).format(2));
}

bool OrderFrameScreen::loadDocument(std::int32_t docNo)
{
    const std::int32_t locId = boxNumber(txtLocID);
    db::Query header(*connection(), "SELECT DocDate, Narration FROM POH WHERE DocNo = ? AND LocID = ?");
    header.exec({docNo, locId});
    // Returns before any box or line is touched, so a number that is not found leaves the screen's
    // contents as they were.
    if (!header.next())
        return false;
    dtpDocDate->setDate(header.date("DocDate"));
    txtNarration->setText(header.text("Narration"));
    // Finishes the header query before the next one starts on the same connection.
    header.readToEnd();
    // The inner join supplies the description and leaves out a line whose item is not in ICITEM.
    // Sorting on detailid gives the lines a fixed order.
    db::Query rows(*connection(), "SELECT d.ItemID, i.Descp, d.Unit, d.Conver, d.Qty, d.Rate, d.Amount FROM POD d"
                                  " JOIN ICITEM i ON i.ItemID = d.ItemID WHERE d.DocNo = ? AND d.LocID = ?"
                                  " ORDER BY d.detailid");
    rows.exec({docNo, locId});
    std::vector<OrderLine> loaded;
    while (rows.next()) {
        OrderLine& line = loaded.emplace_back();
        line.itemId = rows.text("ItemID");
        line.description = rows.text("Descp");
        line.unit = rows.text("Unit");
        line.conversion = rows.decimal("Conver");
        line.qty = rows.decimal("Qty");
        line.rate = rows.decimal("Rate");
        line.amount = rows.decimal("Amount");
    }
    // The lines are collected first and swapped in together, replacing those of the document shown
    // before.
    lines_.setLines(std::move(loaded));
    return true;
}

void OrderFrameScreen::documentLoaded()
{
    // Reads the number and location from their boxes, so both must already show the loaded order.
    // A count of 0 switches Save and Delete off together.
    const bool pending = db::scalar(*connection(), "SELECT COUNT(*) FROM POVP WHERE DocNo = ? AND LocID = ?",
                                    {boxNumber(txtDocNo), boxNumber(txtLocID)})
                             .toInt() > 0;
    cmdSave->setEnabled(pending);
    cmdDelete->setEnabled(pending);
}

void OrderFrameScreen::itemLookedUp(const std::optional<database::FoundItem>& item)
{
    ++itemLookups;
    // An item that was not found clears the field, so a test never reads the result of an earlier
    // lookup.
    lastItemFound = item ? std::optional<QString>(item->itemId) : std::nullopt;
}

void OrderFrameScreen::cellChanged(int col)
{
    if (col != Quantity && col != Rate)
        return;
    // Works on the row still being edited, which lines() does not hold yet, and shows the result
    // there. For 4 Pcs at 5 with conversion 1 the amount is 20.
    OrderLine line = lines_.lineInEdit(*grdDetail);
    line.amount = line.qty * line.rate * line.conversion;
    lines_.showInEdit(*grdDetail, line);
}

}  // namespace docscreen_test

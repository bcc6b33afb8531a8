/*
 * Builds the receipt grid's columns, each bound to the line field it shows, and hides the money
 * columns from users without the cost view. The hiding goes by position, so the order of the list
 * must agree with the Rate and TaxAmount indexes.
 */
#include "inventory/receipts/receipt_grid.h"

#include "widgets/grid_column.h"

namespace inventory::receipts {

QList<widgets::LineColumn<ReceiptLine>> receiptColumns(const QColor& shade)
{
    using widgets::GridColumn;
    using widgets::lineColumn;
    using Line = ReceiptLine;
    QList<widgets::LineColumn<Line>> columns{
        lineColumn<Line>(GridColumn::text("Item Code").withButton().limitTo(13), &Line::itemId),
        lineColumn<Line>(GridColumn::text("Description").lock().skipFocus().shade(shade), &Line::description),
        lineColumn<Line>(GridColumn::text("Unit").withButton().limitTo(7), &Line::unit),
        lineColumn<Line>(GridColumn::numeric("Conversion").lock().skipFocus().shade(shade), &Line::conversion),
        lineColumn<Line>(GridColumn::numeric("Qty."), &Line::quantity),
        lineColumn<Line>(GridColumn::numeric("Rate"), &Line::rate),
        lineColumn<Line>(GridColumn::numeric("Amount"), &Line::amount),
        lineColumn<Line>(GridColumn::numeric("Tax Per").lock().skipFocus().shade(shade), &Line::taxPercent),
        lineColumn<Line>(GridColumn::numeric("Tax Amount").lock().skipFocus().shade(shade), &Line::taxAmount),
        lineColumn<Line>(GridColumn::text("Serial No."), &Line::serialNo),
        lineColumn<Line>(GridColumn::text("Engine No."), &Line::engineNo),
    };
    const auto hidden = [] { return GridColumn::text({}).lock().skipFocus().hide(); };
    // Percents, amounts and accounts follow as three blocks of kTaxes columns after the 11 above,
    // so the amount of tax k sits at 11 + kTaxes + k. Each lambda copies k because it outlives the
    // loop.
    for (std::size_t k = 0; k < kTaxes; ++k)
        columns << lineColumn<Line>(hidden(), [k](auto& line) -> auto& { return line.taxPercents[k]; });
    for (std::size_t k = 0; k < kTaxes; ++k)
        columns << lineColumn<Line>(hidden(), [k](auto& line) -> auto& { return line.taxAmounts[k]; });
    for (std::size_t k = 0; k < kTaxes; ++k)
        columns << lineColumn<Line>(hidden(), [k](auto& line) -> auto& { return line.taxAccounts[k]; });
    // Though visible, this column comes after the hidden blocks; moving it forward would shift
    // their positions.
    columns << lineColumn<Line>(GridColumn::numeric("Bags."), &Line::bags);
    return columns;
}

QList<widgets::GridColumn> receiptGridColumns(QList<widgets::GridColumn> looks, bool costView)
{
    // Covers the whole run from Rate to TaxAmount, so a column inserted between them is hidden
    // too.
    if (!costView)
        for (int money = Rate; money <= TaxAmount; ++money)
            looks[money].hide();
    return looks;
}

}  // namespace inventory::receipts

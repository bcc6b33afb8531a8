/*
 * Describes the order grid as a list of columns, each tied to the OrderLine member it shows. The
 * place in the list is the column's place in the grid, so inserting or moving an entry shifts
 * those after it. The shown columns take places 0 to 10, and the hidden ones follow in three
 * blocks of kTaxes.
 */
#include "purchasing/orders/order_columns.h"

#include "widgets/grid_column.h"

#include <QColor>

namespace purchasing::orders {

using widgets::GridColumn;
using widgets::lineColumn;

QList<widgets::LineColumn<OrderLine>> orderColumns()
{
    // The shade marks the shown columns that are locked and skipped by the focus: description,
    // conversion, tax rate and tax amount.
    const QColor shade = QColor(255, 255, 225);
    QList<widgets::LineColumn<OrderLine>> columns{
        lineColumn<OrderLine>(GridColumn::text("Item Code", 1289).withButton().limitTo(13), &OrderLine::itemId),
        lineColumn<OrderLine>(GridColumn::text("Description", 1470).lock().skipFocus().shade(shade),
                              &OrderLine::description),
        lineColumn<OrderLine>(GridColumn::text("Unit", 1379).withButton().limitTo(7), &OrderLine::unit),
        lineColumn<OrderLine>(GridColumn::numeric("Conversion", 1470).lock().skipFocus().shade(shade),
                              &OrderLine::conversion),
        lineColumn<OrderLine>(GridColumn::numeric("Qty.", 900), &OrderLine::qty),
        lineColumn<OrderLine>(GridColumn::numeric("Rate", 900), &OrderLine::rate),
        lineColumn<OrderLine>(GridColumn::numeric("Amount", 900), &OrderLine::amount),
        lineColumn<OrderLine>(GridColumn::numeric("Tax Per", 900).lock().skipFocus().shade(shade), &OrderLine::taxPer),
        lineColumn<OrderLine>(GridColumn::numeric("Tax Amount", 900).lock().skipFocus().shade(shade),
                              &OrderLine::taxAmount),
        lineColumn<OrderLine>(GridColumn::text("Serial No.", 1470), &OrderLine::serialNo),
        lineColumn<OrderLine>(GridColumn::text("Engine No.", 1470), &OrderLine::engineNo),
    };
    // A function, not one shared object, so a new column is made for each hidden cell.
    const auto hidden = [] { return GridColumn::text({}).lock().skipFocus().hide(); };
    // Each accessor copies k, as it outlives the loop variable and must keep its own index. The
    // auto& parameter lets it take a const or a changeable line, and the auto& result refers to
    // the array element itself, not to a copy. Rates take places 11 to 15, amounts 16 to 20 and
    // accounts 21 to 25.
    for (std::size_t k = 0; k < kTaxes; ++k)
        columns << lineColumn<OrderLine>(hidden(), [k](auto& line) -> auto& { return line.taxPercents[k]; });
    for (std::size_t k = 0; k < kTaxes; ++k)
        columns << lineColumn<OrderLine>(hidden(), [k](auto& line) -> auto& { return line.taxAmounts[k]; });
    for (std::size_t k = 0; k < kTaxes; ++k)
        columns << lineColumn<OrderLine>(hidden(), [k](auto& line) -> auto& { return line.taxAccounts[k]; });
    return columns;
}

}  // namespace purchasing::orders

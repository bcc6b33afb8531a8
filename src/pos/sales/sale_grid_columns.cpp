#include "pos/sales/sale_grid_columns.h"

#include "pos/sales/sale_line.h"

#include <QPalette>

namespace pos {

namespace {

using widgets::GridColumn;

// Filled by the lookups and the tax computation, never typed.
GridColumn filled(GridColumn column)
{
    return column.lock().skipFocus().shade(QPalette().color(QPalette::ToolTipBase));
}

}  // namespace

std::vector<GridColumn> saleDetailColumns()
{
    std::vector<GridColumn> columns{
        GridColumn::text("Item Code", 1289).withButton().limitTo(13),
        filled(GridColumn::text("Description", 1470)),
        GridColumn::text("Unit", 1379).withButton().limitTo(7),
        filled(GridColumn::numeric("Conversion", 1470).align(Qt::AlignLeft | Qt::AlignVCenter)),
        GridColumn::numeric("Qty.", 900),
        GridColumn::numeric("Rate", 900),
        GridColumn::numeric("Amount", 900),
        GridColumn::numeric("Discount", 900),
        filled(GridColumn::numeric("Tax Percentage", 900)),
        filled(GridColumn::numeric("Tax Amount", 900)),
        filled(GridColumn::numeric("Excl. S/Tax Amount", 900)),
        GridColumn::text("Serial No.", 1470),
        GridColumn::text("Engine No.", 1470),
        GridColumn::numeric("Hire Amount", 900).hide(),
    };
    for (const char* caption : {"Tax Per", "Tax Amt.", "Tax Acc"}) {
        for (int tax = 1; tax <= SaleLine::kTaxes; ++tax)
            columns.push_back(GridColumn::text(caption + QString::number(tax)).hide().lock().skipFocus());
    }
    columns.push_back(GridColumn::numeric("Promo Rate", 900));
    columns.push_back(GridColumn::numeric("Promo Amount", 1300));
    return columns;
}

std::vector<GridColumn> installmentColumns()
{
    std::vector<GridColumn> columns{GridColumn::numeric("Installment No.", 1000), GridColumn::text("Due Date", 1470),
                                    GridColumn::numeric("Principal Amount", 1379),
                                    GridColumn::numeric("Hire Charges", 1470),
                                    GridColumn::numeric("Installment Amount", 900)};
    for (GridColumn& column : columns)
        column.lock();
    return columns;
}

}  // namespace pos

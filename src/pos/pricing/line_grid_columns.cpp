/*
 * Defines the lines grid of a sale: its columns, the SaleLine member behind each, the row height
 * and font, the test for keys typed into number cells, and a read of a per-user registry value. A
 * column's position is simply the order in which it is appended, so the list must stay in step
 * with the SaleColumn values by which refusedInNumberCell addresses cells.
 */
#include "pos/pricing/line_grid_columns.h"

#include "pos/pricing/sale_line.h"

#include "platform/settings/registry_value.h"
#include "widgets/data_grid.h"
#include "widgets/twips.h"

#include <QHeaderView>
#include <QPalette>

namespace pos {

namespace {

using widgets::GridColumn;
using widgets::lineColumn;

// Filled by the lookups and the tax computation, never typed.
GridColumn filled(GridColumn column)
{
    return column.lock().skipFocus().shade(QPalette().color(QPalette::ToolTipBase));
}

GridColumn hiddenTax(const char* caption, int tax)
{
    // The index counts from 0 and the caption from 1: tax 0 with "Tax Per" gives "Tax Per1".
    return GridColumn::text(caption + QString::number(tax + 1)).hide().lock().skipFocus();
}

}  // namespace

QList<widgets::LineColumn<SaleLine>> saleLineColumns()
{
    using Line = SaleLine;
    // These 14 entries take positions 0 to 13, ColItemCode to ColHireAmount; one inserted between
    // them would shift every later column off its SaleColumn value.
    QList<widgets::LineColumn<SaleLine>> columns{
        lineColumn<Line>(GridColumn::text("Item Code", 1289).withButton().limitTo(13), &Line::itemCode),
        lineColumn<Line>(filled(GridColumn::text("Description", 1470)), &Line::description),
        lineColumn<Line>(GridColumn::text("Unit", 1379).withButton().limitTo(7), &Line::unit),
        lineColumn<Line>(filled(GridColumn::numeric("Conversion", 1470).align(Qt::AlignLeft | Qt::AlignVCenter)),
                         &Line::conversion),
        lineColumn<Line>(GridColumn::numeric("Qty.", 900), &Line::qty),
        lineColumn<Line>(GridColumn::numeric("Rate", 900), &Line::rate),
        lineColumn<Line>(GridColumn::numeric("Amount", 900), &Line::amount),
        lineColumn<Line>(GridColumn::numeric("Discount", 900), &Line::discount),
        lineColumn<Line>(filled(GridColumn::numeric("Tax Percentage", 900)), &Line::taxPercent),
        lineColumn<Line>(filled(GridColumn::numeric("Tax Amount", 900)), &Line::taxAmount),
        lineColumn<Line>(filled(GridColumn::numeric("Excl. S/Tax Amount", 900)), &Line::exclTaxAmount),
        lineColumn<Line>(GridColumn::text("Serial No.", 1470), &Line::serialNo),
        lineColumn<Line>(GridColumn::text("Engine No.", 1470), &Line::engineNo),
        lineColumn<Line>(GridColumn::numeric("Hire Amount", 900).hide(), &Line::hireAmount),
    };
    // Three separate loops keep the kinds together: with five taxes the rates take 14 to 18, the
    // amounts 19 to 23 and the accounts 24 to 28. Each lambda copies `tax`, because it is called
    // after its loop has ended.
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
        columns << lineColumn<Line>(hiddenTax("Tax Per", tax), [tax](auto& line) -> auto& { return line.taxRates[tax]; });
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
        columns << lineColumn<Line>(hiddenTax("Tax Amt.", tax),
                                    [tax](auto& line) -> auto& { return line.taxAmounts[tax]; });
    for (int tax = 0; tax < SaleLine::kTaxes; ++tax)
        columns << lineColumn<Line>(hiddenTax("Tax Acc", tax),
                                    [tax](auto& line) -> auto& { return line.taxAccounts[tax]; });
    columns << lineColumn<Line>(GridColumn::numeric("Promo Rate", 900), &Line::promoRate)
            << lineColumn<Line>(GridColumn::numeric("Promo Amount", 1300), &Line::promoAmount);
    return columns;
}

void setLineGridLook(widgets::DataGrid* grid)
{
    grid->setFont(widgets::designFont(grid, 9));
    grid->verticalHeader()->setDefaultSectionSize(widgets::DesignUnits(grid).down(250));
}

bool refusedInNumberCell(int col, const QString& typed)
{
    // The enum keeps Qty. to Discount in one run, 4 to 7. Conversion and the tax cells hold
    // numbers too but are locked, so they need no test.
    const bool numberCell = (col >= ColQty && col <= ColDiscount) || col == ColPromoRate || col == ColPromoAmount;
    // Keys without text, such as the arrows, and control characters such as Backspace are let
    // through, so moving and editing still work.
    if (!numberCell || typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    const QChar key = typed.at(0);
    // The key is judged alone, without the text already in the cell.
    return !(key.isDigit() || key == '-' || key == '.' || key == '+');
}

QString configurationValue(const QString& key)
{
    platform::RegistryValue value;
    value.setRoot(platform::RegistryValue::CurrentUser);
    value.setKeyPath(QStringLiteral("SOFTWARE\\Kestrix\\Configuration"));
    value.setValueName(key);
    return value.value();
}

}  // namespace pos

#include "pos/sales/sale_grid_columns.h"

#include "pos/sales/installment.h"
#include "pos/sales/sale_line.h"

#include <QLocale>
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
    return GridColumn::text(caption + QString::number(tax + 1)).hide().lock().skipFocus();
}

// A column of the read-only schedule: shown as text, never read back.
widgets::LineColumn<Installment> shownAs(GridColumn look, QVariant (*show)(const Installment&))
{
    return {look.lock(), show, [](Installment&, const QVariant&) {}};
}

}  // namespace

QList<widgets::LineColumn<SaleLine>> saleLineColumns()
{
    using Line = SaleLine;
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

QList<widgets::LineColumn<Installment>> installmentColumns()
{
    return {
        shownAs(GridColumn::numeric("Installment No.", 1000),
                [](const Installment& row) { return QVariant(QString::number(row.number)); }),
        shownAs(GridColumn::text("Due Date", 1470),
                [](const Installment& row) { return QVariant(QLocale().toString(row.dueDate, QLocale::ShortFormat)); }),
        shownAs(GridColumn::numeric("Principal Amount", 1379),
                [](const Installment& row) { return QVariant(row.principal.format(2)); }),
        shownAs(GridColumn::numeric("Hire Charges", 1470),
                [](const Installment& row) { return QVariant(row.hireCharges.format(2)); }),
        shownAs(GridColumn::numeric("Installment Amount", 900),
                [](const Installment& row) { return QVariant(row.amount.format(2)); }),
    };
}

}  // namespace pos

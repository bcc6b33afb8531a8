/*
 * Builds the columns of the read-only instalment schedule, each pairing a grid look with a
 * function that turns one Installment into display text.
 */
#include "pos/sales/sale_grid_columns.h"

#include "pos/sales/installment.h"

#include <QLocale>
#include <QPalette>

namespace pos {

namespace {

using widgets::GridColumn;

// A column of the read-only schedule: shown as text, never read back.
widgets::LineColumn<Installment> shownAs(GridColumn look, QVariant (*show)(const Installment&))
{
    // The writer drops whatever it is given, so an Installment stays unchanged even if a value is
    // written through its column; lock() is applied to the look as well.
    return {look.lock(), show, [](Installment&, const QVariant&) {}};
}

}  // namespace

// The order of this list matches cell positions 0 to 4 in installmentToCells, so a column moved
// here has to move there too.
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

/*
 * Judges a key press for number columns and the blank cells of a line; both functions only report,
 * and the caller acts.
 */
#include "docscreen/line_rules.h"

#include "widgets/data_grid.h"
#include "docscreen/document_screen.h"

#include <QKeyEvent>

namespace docscreen {

NumberKey numberKey(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return NumberKey::Passes;
    // Only the first character is judged, without its place in the cell: '-' passes anywhere and
    // 'e' is refused.
    const QChar typed = text.at(0);
    if (typed == '+')
        return NumberKey::Plus;
    return typed.isDigit() || typed == '-' || typed == '.' ? NumberKey::Passes : NumberKey::Refused;
}

QString blankCellRefusal(const widgets::DataGrid& grid)
{
    // The checks run in this order, so a line blank throughout is told only about its item code.
    if (grid.text(DocumentScreen::Description).isEmpty())
        return QStringLiteral("Item Code code can not be blank.");
    if (grid.text(DocumentScreen::Unit).isEmpty())
        return QStringLiteral("Unit can not be blank.");
    if (grid.text(DocumentScreen::Quantity).isEmpty())
        return QStringLiteral("Quantity can not be blank.");
    return {};
}

}  // namespace docscreen

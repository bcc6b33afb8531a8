#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace widgets {

enum class ColumnKind {
    Text,
    Numeric,   // right-aligned; typed numbers are kept as core::Decimal
    CheckBox,  // a flag, toggled by a click or Space on the current cell
    DropDown,  // one of `items`
};

// One column of a DataGrid, described by the screen:
//   GridColumn::numeric("Debit", 870)
//   GridColumn::text("Account Title", 1470).lock().skipFocus()
struct GridColumn {
    QString caption;
    ColumnKind kind = ColumnKind::Text;
    int widthTwips = 1000;
    bool locked = false;     // shown, never edited by the user
    bool focusable = true;   // false: the cell cursor never stops here
    bool hidden = false;
    bool button = false;     // a lookup button in the current cell
    std::optional<Qt::Alignment> alignment;  // default: numeric right, check box centre, else left
    std::function<QString(const QVariant&)> format;  // display text; default: the value's text
    QString inputMask;       // Qt input mask of the cell editor, e.g. CodeEdit::inputMaskFor
    int maxLength = 0;       // most characters the user may type; 0: no limit
    QStringList items;       // drop-down choices
    QVariant defaultValue;   // a cell of an added row the user did not fill
    QColor background;       // invalid: the grid's own

    static GridColumn text(const QString& caption, int widthTwips = 1000);
    static GridColumn numeric(const QString& caption, int widthTwips = 1000);
    static GridColumn checkBox(const QString& caption, int widthTwips = 1000);
    static GridColumn dropDown(const QString& caption, const QStringList& items, int widthTwips = 1000);

    GridColumn& lock();
    GridColumn& skipFocus();
    GridColumn& hide();
    GridColumn& withButton();
    GridColumn& align(Qt::Alignment value);
    GridColumn& formatWith(std::function<QString(const QVariant&)> value);
    GridColumn& mask(const QString& value);
    GridColumn& limitTo(int characters);
    GridColumn& defaultTo(const QVariant& value);
    GridColumn& shade(const QColor& value);

    Qt::Alignment effectiveAlignment() const;
};

}  // namespace widgets

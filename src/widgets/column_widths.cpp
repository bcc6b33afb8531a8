#include "widgets/column_widths.h"

#include "widgets/data_grid.h"

#include <QApplication>
#include <QPointer>

namespace widgets {

void saveWidthsWhenFocusLeaves(QWidget* control, DataGrid* grid, const QString& keyPath)
{
    // The focus also moves while the control's children go: the guarded
    // pointers tell a grid already gone.
    const QPointer<QWidget> screen(control);
    const QPointer<DataGrid> widths(grid);
    QObject::connect(qApp, &QApplication::focusChanged, control, [screen, widths, keyPath](QWidget* old, QWidget* now) {
        if (!screen || !widths)
            return;
        const auto inside = [&screen](const QWidget* widget) {
            return widget && (widget == screen || screen->isAncestorOf(widget));
        };
        if (inside(old) && !inside(now))
            widths->saveColumnWidths(keyPath);
    });
}

}  // namespace widgets

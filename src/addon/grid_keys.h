#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;

namespace widgets {
class DataGrid;
}

namespace addon {

// A data grid: "+" typed in a right-aligned column whose cell holds a
// number (or nothing) opens the calculator over the cell; a pasted value
// that differs is put into the cell and the row is written.
class GridKeys : public QObject {
    Q_OBJECT

public:
    GridKeys(widgets::DataGrid* grid, QObject* parent);

private:
    bool keyTyped(QKeyEvent& event);
    bool openCalculator();

    QPointer<widgets::DataGrid> grid_;
};

}  // namespace addon

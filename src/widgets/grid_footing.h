#pragma once

#include <QWidget>

class QHeaderView;
class QTableView;

namespace widgets {

// A row of column footings under a grid: each as wide as its column,
// hidden with it and scrolled with it. A click on a footing names its column.
class GridFooting : public QWidget {
    Q_OBJECT

public:
    explicit GridFooting(QTableView* grid, QWidget* parent = nullptr);

    QHeaderView* footings() const { return footings_; }

signals:
    void clicked(int col);

private:
    void follow();

    QTableView* grid_;
    QHeaderView* footings_;
};

}  // namespace widgets

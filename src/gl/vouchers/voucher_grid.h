#pragma once

#include "finder/finder.h"
#include "gl/vouchers/voucher_line_model.h"
#include "widgets/cls_grid.h"

#include <QObject>

#include <functional>
#include <vector>

namespace widgets {
class DataGrid;
}

namespace gl {

// Binds one voucher grid and its line array to the line model, for both
// voucher screens: the nine columns, the per-column rules on accepted
// cells, the row checks before a row is stored, the lookups (button or
// F5), the number filter and the totals after each stored or deleted row.
class VoucherGrid : public QObject {
    Q_OBJECT

public:
    VoucherGrid(widgets::DataGrid* grid, VoucherLineModel& model, QWidget* screen);

    // Columns, options and the user's widths under the grid key.
    void setUp(const QString& widthsKey);
    // No lines, no current row.
    void clear();
    void setLines(const std::vector<VoucherLine>& lines);
    // The stored lines, in grid order.
    std::vector<VoucherLine> lines() const;
    // Stores the row being edited; false (its message shown) when the row
    // checks refuse it.
    bool storeEditedRow();
    VoucherLine currentLine() const;

signals:
    // The lines stored changed: new totals.
    void linesChanged();
    // The current line or its cells changed: the details below the grid.
    void currentLineChanged();
    // A narration cell was accepted: the screen's default narration now.
    void narrationAccepted(const QString& narration);

private:
    void onCellAccepted(int col);
    void lookUp(int col);
    void writeCurrent(const VoucherLine& line);
    QString title() const;

    widgets::DataGrid* grid_;
    VoucherLineModel& model_;
    QWidget* screen_;
    widgets::ClsGrid array_;
    finder::Finder finder_;
    bool accepting_ = false;
};

}  // namespace gl

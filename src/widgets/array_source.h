#pragma once

#include "widgets/grid_source.h"

namespace widgets {

class ClsGrid;

// A ClsGrid as the rows of a grid; made by ClsGrid::attach. Shows no rows
// once the array is detached or gone.
class ArraySource : public GridSource {
public:
    explicit ArraySource(ClsGrid& array);
    ~ArraySource() override;

    int rowCount() const override;
    int columnCount() const override;
    QVariant value(int row, int col) const override;

    bool isWritable() const override { return array_ != nullptr; }
    void appendRow(const QList<QVariant>& cells) override;
    void writeRow(int row, const QList<std::optional<QVariant>>& cells) override;
    void removeRow(int row) override;

    // Calls from the array.
    void release();
    void arrayAboutToReset();
    void arrayReset();
    void arrayValueChanged(int row, int col);

private:
    ClsGrid* array_;
};

}  // namespace widgets

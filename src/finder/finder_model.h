#pragma once

#include "finder/column_kind.h"
#include "finder/result_cells.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

namespace db {
class Query;
}

namespace finder {

// The rows of a lookup's result, read from an executed query a block at a
// time as the grid asks for them, so a select statement of a hundred
// thousand rows opens as quickly as a table. Read-only.
class FinderModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kBlockRows = 1000;

    explicit FinderModel(QObject* parent = nullptr);
    ~FinderModel() override;

    // Shows the rows of `query`, which has been executed. With judgeKinds
    // the kind of every column is judged again from the first block (the
    // first result of a showing); otherwise the kinds stay. A read that
    // fails throws core::Error.
    void setResult(std::unique_ptr<db::Query> query, bool judgeKinds);
    // Empties the list; the columns stay.
    void clearRows();

    const QStringList& fieldNames() const { return fieldNames_; }
    ColumnKind kind(int column) const { return kinds_.at(column); }
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;
    // Reads the rest of the result (for an export or the last row).
    void fetchAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // Reads the next block into cells_ after the rows shown; how many rows.
    int readBlock();
    void judgeKinds();

    std::unique_ptr<db::Query> query_;
    bool exhausted_ = true;
    QStringList fieldNames_;
    std::vector<ColumnKind> kinds_;
    ResultCells cells_;
    // The rows shown: those of cells_ up to here.
    int rows_ = 0;
};

}  // namespace finder

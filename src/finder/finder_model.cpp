/*
 * Presents one query's rows as a table and reads them block by block as they are asked for.
 * setResult() takes the query over and reads the first block; fetchMore() or fetchAll() then
 * continue until exhausted_ is set, at the end or on a failed read, and the query is released.
 * rows_ is the count views know of, so it changes only within a model reset or a row insertion.
 */
#include "finder/finder_model.h"

#include "finder/cell_text.h"
#include "platform/db/query.h"

namespace finder {

FinderModel::FinderModel(QObject* parent) : QAbstractTableModel(parent) {}

FinderModel::~FinderModel() = default;

// With `judge` the column kinds are decided anew from the first block. Without it they are kept,
// so a search does not change how a column looks; if the number of columns differs, all become
// Text.
void FinderModel::setResult(std::unique_ptr<db::Query> query, bool judge)
{
    beginResetModel();
    query_ = std::move(query);
    exhausted_ = false;
    rows_ = 0;
    try {
        QStringList names;
        for (int i = 0; i < query_->columnCount(); ++i)
            names << query_->columnName(i);
        if (judge || names.size() != fieldNames_.size())
            kinds_.assign(names.size(), ColumnKind::Text);
        fieldNames_ = names;
        cells_.clear(int(names.size()));
        rows_ = readBlock();
        if (judge)
            judgeKinds();
    } catch (...) {
        // Leaves an empty, finished model before the reset ends, so views never see half a result.
        // The error still goes to the caller.
        query_.reset();
        exhausted_ = true;
        rows_ = 0;
        cells_.clear(int(fieldNames_.size()));
        endResetModel();
        throw;
    }
    endResetModel();
}

void FinderModel::clearRows()
{
    beginResetModel();
    query_.reset();
    exhausted_ = true;
    rows_ = 0;
    cells_.clear(int(fieldNames_.size()));
    endResetModel();
}

// Appends up to kBlockRows rows to cells_ and returns how many. rows_ is left to the caller, which
// has views to notify.
int FinderModel::readBlock()
{
    int read = 0;
    try {
        while (!exhausted_ && read < kBlockRows) {
            if (!query_->next()) {
                exhausted_ = true;
                query_.reset();
                break;
            }
            cells_.append(*query_);
            ++read;
        }
    } catch (...) {
        // Drops the rows of the broken block, so cells_ holds exactly the rows_ rows already
        // counted.
        cells_.truncate(rows_);
        throw;
    }
    return read;
}

// Only the first block is judged; rows fetched later do not change a column's kind.
void FinderModel::judgeKinds()
{
    for (int column = 0; column < fieldNames_.size(); ++column) {
        std::vector<QVariant> values;
        values.reserve(rows_);
        for (int row = 0; row < rows_; ++row)
            values.push_back(cells_.value(row, column));
        kinds_[column] = judgeColumnKind(values);
    }
}

QVariant FinderModel::value(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= fieldNames_.size())
        return {};
    return cells_.value(row, column);
}

QString FinderModel::text(int row, int column) const
{
    // value() checks both bounds itself, but kinds_ is indexed here and needs the column checked
    // first.
    if (column < 0 || column >= fieldNames_.size())
        return {};
    return cellText(value(row, column), kinds_[column]);
}

void FinderModel::fetchAll()
{
    while (canFetchMore({}))
        fetchMore({});
}

int FinderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int FinderModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fieldNames_.size());
}

QVariant FinderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && kinds_[index.column()] == ColumnKind::Number)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FinderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < fieldNames_.size())
        return fieldNames_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool FinderModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !exhausted_;
}

void FinderModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    int read = 0;
    try {
        read = readBlock();
    } catch (const std::exception&) {
        // A read that fails half-way ends the list where it stands.
        exhausted_ = true;
        query_.reset();
    }
    // An insertion of no rows must not be announced: its last row would lie before its first.
    if (read == 0)
        return;
    // The block is already in cells_, but views learn of it here. With 50 rows known and 20 read,
    // rows 50 to 69 are announced.
    beginInsertRows({}, rows_, rows_ + read - 1);
    rows_ += read;
    endInsertRows();
}

}  // namespace finder

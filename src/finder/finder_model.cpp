#include "finder/finder_model.h"

#include "finder/cell_text.h"
#include "platform/db/query.h"

namespace finder {

FinderModel::FinderModel(QObject* parent) : QAbstractTableModel(parent) {}

FinderModel::~FinderModel() = default;

void FinderModel::setResult(std::unique_ptr<db::Query> query, bool judge)
{
    beginResetModel();
    query_ = std::move(query);
    exhausted_ = false;
    rows_.clear();
    try {
        QStringList names;
        for (int i = 0; i < query_->columnCount(); ++i)
            names << query_->columnName(i);
        if (judge || names.size() != fieldNames_.size())
            kinds_.assign(names.size(), ColumnKind::Text);
        fieldNames_ = names;
        rows_ = readBlock();
        if (judge)
            judgeKinds();
    } catch (...) {
        query_.reset();
        exhausted_ = true;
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
    rows_.clear();
    endResetModel();
}

std::vector<std::vector<QVariant>> FinderModel::readBlock()
{
    std::vector<std::vector<QVariant>> block;
    while (!exhausted_ && int(block.size()) < kBlockRows) {
        if (!query_->next()) {
            exhausted_ = true;
            query_.reset();
            break;
        }
        std::vector<QVariant> row;
        row.reserve(fieldNames_.size());
        for (int i = 0; i < fieldNames_.size(); ++i)
            row.push_back(query_->value(i));
        block.push_back(std::move(row));
    }
    return block;
}

void FinderModel::judgeKinds()
{
    for (int column = 0; column < fieldNames_.size(); ++column) {
        std::vector<QVariant> values;
        values.reserve(rows_.size());
        for (const auto& row : rows_)
            values.push_back(row[column]);
        kinds_[column] = judgeColumnKind(values);
    }
}

QVariant FinderModel::value(int row, int column) const
{
    if (row < 0 || row >= int(rows_.size()) || column < 0 || column >= fieldNames_.size())
        return {};
    return rows_[row][column];
}

QString FinderModel::text(int row, int column) const
{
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
    return parent.isValid() ? 0 : int(rows_.size());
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
    std::vector<std::vector<QVariant>> block;
    try {
        block = readBlock();
    } catch (const std::exception&) {
        // A read that fails half-way ends the list where it stands.
        exhausted_ = true;
        query_.reset();
    }
    if (block.empty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + block.size()) - 1);
    for (auto& row : block)
        rows_.push_back(std::move(row));
    endInsertRows();
}

}  // namespace finder

/*
 * Buffers query rows in two stages: prefetch appends a step to rows_, and acceptPrefetched then
 * raises rowCount_. Until that call, value answers an empty QVariant for the new rows.
 */
#include "widgets/query_source.h"

namespace widgets {

QuerySource::QuerySource(db::Query&& query) : query_(std::move(query))
{
    for (int col = 0; col < query_.columnCount(); ++col)
        columns_.append(query_.columnName(col));
}

QVariant QuerySource::value(int row, int col) const
{
    if (row < 0 || std::size_t(row) >= rowCount_ || col < 0 || col >= columns_.size())
        return {};
    return rows_[std::size_t(row)][col];
}

QString QuerySource::columnName(int col) const
{
    return columns_.value(col);
}

int QuerySource::prefetch()
{
    int read = 0;
    while (read < kStep && query_.next()) {
        QList<QVariant> row;
        row.reserve(columns_.size());
        for (int col = 0; col < columns_.size(); ++col)
            row.append(query_.value(col));
        rows_.push_back(std::move(row));
        ++read;
    }
    // A full step says nothing about the end: a result of exactly 256 rows needs a second call,
    // which reads 0.
    if (read < kStep)
        atEnd_ = true;
    return int(rows_.size() - rowCount_);
}

}  // namespace widgets

#pragma once

#include "platform/db/query.h"
#include "widgets/grid_source.h"

#include <QStringList>

#include <vector>

namespace widgets {

// The rows of an executed query, read in steps as the grid scrolls down to
// them. Read only. The query's connection must outlive the source.
class QuerySource : public GridSource {
public:
    static constexpr int kStep = 256;

    explicit QuerySource(db::Query&& query);

    int rowCount() const override { return int(rowCount_); }
    int columnCount() const override { return int(columns_.size()); }
    QVariant value(int row, int col) const override;
    QString columnName(int col) const override;

    bool canFetchMore() const override { return !atEnd_; }
    int prefetch() override;
    void acceptPrefetched() override { rowCount_ = rows_.size(); }

private:
    db::Query query_;
    QStringList columns_;
    std::vector<QList<QVariant>> rows_;
    std::size_t rowCount_ = 0;
    bool atEnd_ = false;
};

}  // namespace widgets

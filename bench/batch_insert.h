#pragma once

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace bench {

// Rows of one table, written in statements of many rows.
class BatchInsert {
public:
    BatchInsert(db::Connection& connection, const QString& table, const QStringList& columns)
        : connection_(connection), table_(table), columns_(columns)
    {
    }
    ~BatchInsert() { flush(); }

    void add(std::initializer_list<db::Value> row)
    {
        values_.insert(values_.end(), row);
        if (++rows_ == kBatch)
            flush();
    }

    void flush()
    {
        if (rows_ == 0)
            return;
        const QString one = "(" + QString("?, ").repeated(columns_.size() - 1) + "?)";
        db::execute(connection_,
                    QString("INSERT INTO %1 (%2) VALUES ").arg(table_, columns_.join(", ")) +
                        (one + ", ").repeated(rows_ - 1) + one,
                    values_);
        values_.clear();
        rows_ = 0;
    }

private:
    static constexpr int kBatch = 400;
    db::Connection& connection_;
    QString table_;
    QStringList columns_;
    std::vector<db::Value> values_;
    int rows_ = 0;
};

}  // namespace bench

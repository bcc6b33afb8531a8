#include "platform/db/batch_insert.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <algorithm>

namespace db {

namespace {

// Well below what either back end takes in one statement (SQLite's
// default limit is 32,766 values), and large enough that a round trip
// carries hundreds of rows.
constexpr int kValuesAStatement = 2000;

}  // namespace

BatchInsert::BatchInsert(Connection& connection, const QString& table, const QStringList& columns)
    : connection_(connection),
      table_(table),
      columns_(columns),
      rowsAStatement_(std::max(1, kValuesAStatement / int(std::max<qsizetype>(1, columns.size()))))
{
    if (columns.isEmpty())
        throw core::Error(QStringLiteral("Rows of %1 cannot be written without columns.").arg(table));
    values_.reserve(std::size_t(rowsAStatement_) * std::size_t(columns.size()));
}

void BatchInsert::add(std::vector<Value> row)
{
    if (row.size() != std::size_t(columns_.size()))
        throw core::Error(QStringLiteral("A row of %1 has %2 values for %3 columns.")
                              .arg(table_)
                              .arg(row.size())
                              .arg(columns_.size()));
    std::move(row.begin(), row.end(), std::back_inserter(values_));
    if (++rows_ == rowsAStatement_)
        write(rows_);
}

void BatchInsert::flush()
{
    if (rows_ > 0)
        write(rows_);
}

void BatchInsert::flushWith(const QString& statement, const std::vector<Value>& values)
{
    if (rows_ == 0 || connection_.backend() != Backend::PostgreSQL) {
        executePrepared(connection_, statement, values);
        flush();
        return;
    }
    // Its values come first, as its text does.
    values_.insert(values_.begin(), values.begin(), values.end());
    write(rows_, QStringLiteral("WITH along AS (") + statement + QStringLiteral(") "));
}

QString BatchInsert::takeAsWith(const QString& name, std::vector<Value>& values)
{
    if (rows_ == 0)
        return {};
    const QString part = name + QStringLiteral(" AS (") + insertText(rows_) + QLatin1Char(')');
    std::move(values_.begin(), values_.end(), std::back_inserter(values));
    values_.clear();
    rows_ = 0;
    return part;
}

QString BatchInsert::insertText(int rows) const
{
    const QString one = QLatin1Char('(') + QStringLiteral("?, ").repeated(columns_.size() - 1) + QStringLiteral("?)");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table_, columns_.join(QStringLiteral(", ")))
           + (one + QStringLiteral(", ")).repeated(rows - 1) + one;
}

void BatchInsert::write(int rows, const QString& leading)
{
    // Written or failed, the rows are gone: values_ may hold a leading
    // statement's values in front of theirs.
    struct Clear {
        BatchInsert& batch;
        ~Clear()
        {
            batch.values_.clear();
            batch.rows_ = 0;
        }
    } clear{*this};
    // A full batch's statement is found once: its text is long and alike
    // the others' for most of its length, so each lookup would compare far.
    const bool full = rows == rowsAStatement_ && leading.isEmpty();
    Query* statement = full ? fullBatch_ : nullptr;
    if (!statement) {
        statement = &connection_.prepared(leading + insertText(rows));
        if (full)
            fullBatch_ = statement;
    }
    statement->exec(values_);
    statement->readToEnd();
}

}  // namespace db

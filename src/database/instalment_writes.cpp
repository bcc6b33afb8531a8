/*
 * Collects changed instalments and writes them to PSINSTLD in batched UPDATE statements. add
 * queues rows and calls flush whenever a batch is full; flush binds the queue to the statement
 * that statementFor keeps for that number of rows. The caller has to flush once more after the
 * last add, or a partly filled batch stays unwritten.
 */
#include "database/instalment_writes.h"

#include "platform/db/connection.h"

#include <QStringList>

namespace database {

namespace {

constexpr int kRowsPerStatement = 250;

// One row of the values: LocID, DocID, InsNo, RecAmt, RecID, RedDate.
// PostgreSQL types the columns of a VALUES list from its rows, so every
// value is cast there; SQLite takes them as bound.
QString valuesRow(db::Backend backend)
{
    if (backend != db::Backend::PostgreSQL)
        return QStringLiteral("(?, ?, ?, ?, ?, ?)");
    return QStringLiteral("(CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS NUMERIC(19,4)),"
                          " CAST(? AS INTEGER), CAST(? AS DATE))");
}

}  // namespace

void InstalmentWrites::add(const std::vector<InstalmentChange>& changes)
{
    for (const InstalmentChange& change : changes) {
        queued_.push_back(change);
        // Rows are queued one at a time, so the size cannot step over the limit.
        if (queued_.size() == kRowsPerStatement)
            flush();
    }
}

void InstalmentWrites::flush()
{
    if (queued_.empty())
        return;
    std::vector<db::Value> params;
    params.reserve(queued_.size() * 6);
    for (const InstalmentChange& change : queued_) {
        // The order of these six values must match column1 to column6 in statementFor's SQL.
        params.emplace_back(static_cast<long long>(change.location));
        params.emplace_back(static_cast<long long>(change.planNo));
        params.emplace_back(static_cast<long long>(change.insNo));
        params.emplace_back(change.received);
        params.push_back(change.recId ? db::Value(static_cast<long long>(*change.recId)) : db::Value());
        params.push_back(change.redDate.isValid() ? db::Value(change.redDate) : db::Value());
    }
    statementFor(int(queued_.size())).exec(params);
    // Not reached when exec throws: the rows then stay queued and uncounted.
    written_ += int(queued_.size());
    queued_.clear();
}

db::Query& InstalmentWrites::statementFor(int rows)
{
    // Full batches share one statement; a smaller remainder gets one for its own size.
    auto found = statements_.find(rows);
    if (found != statements_.end())
        return found->second;
    QStringList values;
    const QString row = valuesRow(connection_.backend());
    for (int i = 0; i < rows; ++i)
        values << row;
    const QString sql = QStringLiteral("UPDATE PSINSTLD SET RecAmt = v.column4, RecID = v.column5, RedDate = v.column6"
                                       " FROM (VALUES %1) AS v WHERE PSINSTLD.LocID = v.column1"
                                       " AND PSINSTLD.DocID = v.column2 AND PSINSTLD.InsNo = v.column3")
                            .arg(values.join(QStringLiteral(", ")));
    // Inserting into a std::map does not move its elements, so references returned earlier stay
    // valid.
    return statements_.emplace(rows, db::Query(connection_, sql)).first->second;
}

}  // namespace database

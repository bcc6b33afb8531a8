/*
 * Saves a voucher through prepared statements: one raises the id counters, one inserts a numbered
 * header and a multi-row insert writes the lines. takeIds runs the first and its ids feed the
 * second write, which stamps the header and hands the lines on; the shorter write is the two in a
 * row. Values are bound by position, so the placeholders in the SQL texts and the value lists must
 * be changed together.
 */
#include "bare_voucher_write.h"

#include "platform/db/dialect.h"
#include "platform/db/transaction.h"

namespace bench {

namespace {

// DetID rises by one and DetailID by the bound count of lines, so RETURNING gives a row for each
// counter with its new value. PostgreSQL wraps the update in a WITH so that the same statement can
// also take the lock, whose key is the second placeholder.
QString raiseIdsSql(db::Backend backend)
{
    const QString raise =
        "UPDATE GLVoucherIds SET LastID = LastID + CASE WHEN IdName = 'DetID' THEN 1 ELSE ? END"
        " WHERE IdName IN ('DetID', 'DetailID') AND DbID = (SELECT DbID FROM GLSetup LIMIT 1)"
        " RETURNING IdName, LastID, DbID";
    if (backend != db::Backend::PostgreSQL)
        return raise;
    return "WITH raised AS (" + raise + ") SELECT r.IdName, r.LastID, r.DbID FROM raised r,"
                                        " (SELECT pg_advisory_xact_lock(?)) l";
}

// BookID, ConfigID and DocMonth are bound twice, once for the row and once for the subquery that
// finds the highest number. COALESCE makes the first voucher of a period number 1.
QString numberedHeaderSql(db::Connection& connection)
{
    return "INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, Posted, SysDate, AuditUser,"
           " AuditTime, DbID) VALUES (?, ?, ?, (SELECT COALESCE(MAX(DocNo), 0) + 1 FROM GLTRH WHERE BookID = ?"
           " AND ConfigID = ? AND DocMonth = ? AND "
           + connection.dialect().yearOf("DocDate") + " = ?), ?, ?, 0, ?, ?, ?, ?)";
}

db::Connection& withCounterRows(db::Connection& connection)
{
    // The counter rows are made by the first save; made here outside the
    // clock when the bare side runs first.
    db::Transaction transaction(connection);
    // Called for its effect on the counter rows; the id it returns is dropped.
    database::takeNewVoucherIds(connection, 1);
    transaction.commit();
    return connection;
}

bool linesRideWithHeader(const db::Connection& connection) { return connection.backend() == db::Backend::PostgreSQL; }

}  // namespace

// connection_ is declared first, so the counter rows are in place before the statements are set
// up.
BareVoucherWriter::BareVoucherWriter(db::Connection& connection, const QStringList& lineColumns, int mostLines)
    : connection_(withCounterRows(connection)),
      raiseIds_(connection, raiseIdsSql(connection.backend())),
      numberedHeader_(connection, numberedHeaderSql(connection)),
      lines_(connection, "GLTRD", QStringList{"DetailID", "DetID"} + lineColumns, mostLines,
             linesRideWithHeader(connection) ? numberedHeaderSql(connection) : QString())
{
}

void BareVoucherWriter::write(const BareVoucherHeader& header, const std::vector<std::vector<db::Value>>& lines)
{
    write(header, takeIds(header, int(lines.size())), lines);
}

database::NewVoucherIds BareVoucherWriter::takeIds(const BareVoucherHeader& header, int lineCount)
{
    database::NewVoucherIds ids;
    const auto read = [&](const BareRow& row) {
        ids.dbId = static_cast<std::int32_t>(row.number(2));
        const auto last = static_cast<std::int64_t>(row.number(1));
        // The counter holds the last id of the raised block: with 3 lines and a returned 1007, the
        // lines get 1005, 1006 and 1007.
        if (row.bytes(0) == "DetID")
            ids.header = last;
        else
            ids.firstLine = last - lineCount + 1;
    };
    if (connection_.backend() == db::Backend::PostgreSQL)
        raiseIds_.run({lineCount, static_cast<long long>(database::voucherNumberLockKey(connection_, header.period))},
                      read);
    else
        raiseIds_.run({lineCount}, read);
    return ids;
}

void BareVoucherWriter::write(const BareVoucherHeader& header, const database::NewVoucherIds& ids,
                              const std::vector<std::vector<db::Value>>& lines)
{
    const database::VoucherPeriod& period = header.period;
    const std::vector<db::Value> headerValues{static_cast<long long>(ids.header), period.bookId, period.configId,
                                              period.bookId, period.configId, period.month, period.year,
                                              period.month, header.date, header.sysDate, header.user,
                                              header.auditTime, ids.dbId};
    // A voucher without lines has no line insert to ride with, so its header is run alone on
    // PostgreSQL too.
    const bool ride = linesRideWithHeader(connection_) && !lines.empty();
    if (!ride)
        numberedHeader_.run(headerValues);
    std::int64_t detailId = ids.firstLine;
    for (const std::vector<db::Value>& line : lines) {
        line_.assign({static_cast<long long>(detailId++), static_cast<long long>(ids.header)});
        line_.insert(line_.end(), line.begin(), line.end());
        lines_.add(line_);
    }
    lines_.flush(ride ? headerValues : std::vector<db::Value>{});
}

}  // namespace bench

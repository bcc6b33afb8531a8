#include "database/voucher_ids.h"

#include "core/error.h"
#include "database/database_id.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QString>

namespace database {

namespace {

struct IdColumn {
    QString name;  // the counter row's IdName
    QString table;
};

IdColumn idColumn(VoucherId which)
{
    return which == VoucherId::Header ? IdColumn{"DetID", "GLTRH"} : IdColumn{"DetailID", "GLTRD"};
}

}  // namespace

std::int64_t takeVoucherIds(db::Connection& connection, VoucherId which, int count)
{
    return takeVoucherIds(connection, which, count, getDbId(connection));
}

std::int64_t takeVoucherIds(db::Connection& connection, VoucherId which, int count, std::int32_t databaseId)
{
    if (!connection.inTransaction())
        throw core::Error("Voucher ids are taken inside the save's transaction.");
    if (count < 1)
        throw core::Error(QString("%1 voucher ids cannot be taken.").arg(count));
    const IdColumn id = idColumn(which);
    const long long dbId = databaseId;
    const long long first = dbId * kVoucherIdBand;
    const long long last = first + kVoucherIdBand - 1;
    // The counter row once made stays, so raising it first and making it
    // only when missing costs one statement a save. Names come from the
    // code above, never from outside.
    const QString raise = "UPDATE GLVoucherIds SET LastID = LastID + ? WHERE IdName = ? AND DbID = ? RETURNING LastID";
    QVariant raised = db::scalarPrepared(connection, raise, {count, id.name, dbId});
    if (raised.isNull()) {
        db::executePrepared(connection,
                            QString("INSERT INTO GLVoucherIds (IdName, DbID, LastID)"
                                    " SELECT ?, ?, COALESCE(MAX(%1), ?) FROM %2 WHERE %1 BETWEEN ? AND ?"
                                    " ON CONFLICT (IdName, DbID) DO NOTHING")
                                .arg(id.name, id.table),
                            {id.name, dbId, first, first + 1, last});
        raised = db::scalarPrepared(connection, raise, {count, id.name, dbId});
    }
    const std::int64_t taken = raised.toLongLong();
    if (taken > last)
        throw core::Error(QString("The voucher ids of database %1 are used up.").arg(dbId));
    return taken - count + 1;
}

NewVoucherIds takeNewVoucherIds(db::Connection& connection, int lines, std::optional<std::int64_t> thenLock)
{
    if (!connection.inTransaction())
        throw core::Error("Voucher ids are taken inside the save's transaction.");
    if (lines < 0)
        throw core::Error(QString("%1 voucher ids cannot be taken.").arg(lines));
    // Both rows are raised by the one statement or neither is: a band used up
    // is refused below, and the whole save rolls back with it.
    const QString raised =
        "UPDATE GLVoucherIds SET LastID = LastID + CASE WHEN IdName = 'DetID' THEN 1 ELSE ? END"
        " WHERE IdName IN ('DetID', 'DetailID') AND DbID = (SELECT DbID FROM GLSetup LIMIT 1)"
        " RETURNING IdName, LastID, DbID";
    const bool lockToo = thenLock && connection.backend() == db::Backend::PostgreSQL;
    // The lock's count reads every raised row first, so the lock follows
    // both counter rows; it is taken only when both were there.
    db::Query& raise = connection.prepared(
        lockToo ? "WITH raised AS (" + raised +
                      "), locked AS (SELECT pg_advisory_xact_lock(?) FROM (SELECT COUNT(*) AS n FROM raised) c"
                      " WHERE c.n = 2)"
                      " SELECT IdName, LastID, DbID, (SELECT COUNT(*) FROM locked) AS Locked FROM raised"
                : raised);
    if (lockToo)
        raise.exec({lines, static_cast<long long>(*thenLock)});
    else
        raise.exec({lines});
    NewVoucherIds ids;
    std::int64_t lastHeader = 0, lastLine = 0;
    while (raise.next()) {
        ids.dbId = static_cast<std::int32_t>(raise.integer("DbID"));
        (raise.text("IdName") == u"DetID" ? lastHeader : lastLine) = raise.integer("LastID");
        ids.locked = lockToo && raise.integer("Locked") > 0;
    }
    if (lastHeader == 0 || lastLine == 0) {
        // A counter row still to be made (or a company without its id): the
        // ids one by one, less what the statement has already raised.
        ids.dbId = getDbId(connection);
        if (lastHeader == 0)
            lastHeader = takeVoucherIds(connection, VoucherId::Header, 1, ids.dbId);
        if (lastLine == 0 && lines > 0)
            lastLine = takeVoucherIds(connection, VoucherId::Line, lines, ids.dbId) + lines - 1;
    }
    const std::int64_t last = std::int64_t(ids.dbId) * kVoucherIdBand + kVoucherIdBand - 1;
    if (lastHeader > last || lastLine > last)
        throw core::Error(QString("The voucher ids of database %1 are used up.").arg(ids.dbId));
    ids.header = lastHeader;
    ids.firstLine = lines > 0 ? lastLine - lines + 1 : 0;
    return ids;
}

}  // namespace database

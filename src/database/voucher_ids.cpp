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

}  // namespace database

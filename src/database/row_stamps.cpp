/*
 * Appends the stamp columns a table has to the fields of a save; the overload taking a connection
 * looks up the database id and hands over to the other.
 */
#include "database/row_stamps.h"

#include "core/date_formats.h"
#include "database/database_id.h"

#include <QDateTime>

#include <utility>

namespace database {

db::Fields stamped(db::Connection& connection, db::Fields fields, const StampColumns& columns, const QString& user)
{
    // The 0 is never written: the other overload skips the id on the same empty name.
    return stamped(columns.dbId.isEmpty() ? 0 : getDbId(connection), std::move(fields), columns, user);
}

db::Fields stamped(std::int32_t dbId, db::Fields fields, const StampColumns& columns, const QString& user)
{
    // One clock reading, so day and time agree even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    if (!columns.sysDate.isEmpty())
        fields.emplace_back(columns.sysDate, core::sysDate(now.date()));
    if (!columns.dbId.isEmpty())
        fields.emplace_back(columns.dbId, dbId);
    if (!columns.auditUser.isEmpty())
        fields.emplace_back(columns.auditUser, user);
    if (!columns.auditTime.isEmpty())
        fields.emplace_back(columns.auditTime, now);
    return fields;
}

}  // namespace database

/*
 * Answers rights questions, each with one parameterised query on the connection that the caller
 * passes in, and adds missing rights keys to Objects. Nothing is kept between calls. For a
 * question, a missing row is a plain no, while a database error goes up to the caller, so the two
 * stay apart at this level.
 */
#include "security/rights_catalog.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

namespace security::rights_catalog {

void registerObject(db::Connection& connection, const QString& key, const QString& caption,
                    const QString& module, const QString& subMenu)
{
    if (!db::scalar(connection, QStringLiteral("SELECT ObjID FROM Objects WHERE ObjSName = ?"), {key})
             .isNull())
        return;
    try {
        db::execute(connection,
                    QStringLiteral("INSERT INTO Objects (ObjSName, ObjName, ModuleName, SubMenu) "
                                   "VALUES (?, ?, ?, ?)"),
                    {key, caption, module, subMenu});
    } catch (const db::DatabaseError& error) {
        // The look-up and the insert are separate statements, so another insert of the key can
        // land between them. Only that unique violation is swallowed; other database errors go on
        // to the caller.
        if (!error.isUniqueViolation())
            throw;
    }
}

bool holdsObject(db::Connection& connection, const QString& user, const QString& key)
{
    const QVariant rights = db::scalar(
        connection, QStringLiteral("SELECT Rights FROM qUAuth WHERE UserID = ? AND ObjSName = ?"),
        {user, key});
    // Null means no row or no value. Any other number than 0 holds the right, so 1 and -1 both
    // count.
    return !rights.isNull() && rights.toLongLong() != 0;
}

bool holdsModule(db::Connection& connection, const QString& user, const QString& module)
{
    const QVariant count = db::scalar(
        connection, QStringLiteral("SELECT cRights FROM qUAuthM WHERE UserID = ? AND ModuleName = ?"),
        {user, module});
    // The view gives a count, so 0 is a no just like a missing row.
    return !count.isNull() && count.toLongLong() > 0;
}

bool holdsSubMenu(db::Connection& connection, const QString& user, const QString& module,
                  const QString& subMenu)
{
    const QVariant count = db::scalar(
        connection,
        QStringLiteral(
            "SELECT cRights FROM qUAuthM1 WHERE UserID = ? AND ModuleName = ? AND SubMenu = ?"),
        {user, module, subMenu});
    return !count.isNull() && count.toLongLong() > 0;
}

bool holdsLocation(db::Connection& connection, const QString& user, std::int32_t locationId,
                   int locationType)
{
    // The row itself is the right: the query selects the constant 1, which is null only when no
    // row matches all three values.
    return !db::scalar(connection,
                       QStringLiteral("SELECT 1 FROM UserLocs WHERE UserID = ? AND LocID = ? AND "
                                      "LocType = ?"),
                       {user, int(locationId), locationType})
                .isNull();
}

}  // namespace security::rights_catalog

/*
 * Reads and writes which menu objects a user may use, joining the Objects list with the user's
 * UserAuth rows. The lists of modules and submenus supply filter values for rights(), whose rows
 * can be edited and given to save(); copy() replaces one user's rows with another's. A right
 * counts as granted only by a row with nonzero Rights, so a missing row and a 0 both mean
 * withheld.
 */
#include "security/object_rights_store.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace security {

ObjectRightsStore::ObjectRightsStore(db::Connection& connection) : connection_(connection) {}

QStringList ObjectRightsStore::column(const QString& sql, const std::vector<db::Value>& params)
{
    db::Query query(connection_, sql);
    query.exec(params);
    QStringList values;
    while (query.next())
        values.append(query.value(0).toString());
    return values;
}

QStringList ObjectRightsStore::copySources()
{
    // Lists only users holding at least one granted right; someone whose rows are all 0 does not
    // appear.
    return column(QStringLiteral("SELECT DISTINCT UserID FROM UserAuth WHERE Rights = 1 ORDER BY UserID"));
}

QStringList ObjectRightsStore::modules()
{
    return column(QStringLiteral("SELECT DISTINCT ModuleName FROM Objects ORDER BY ModuleName"));
}

namespace {

// Adds "and the column holds the filter's text" to a statement; a blank
// filter matches null entries too, as both list as blank.
void addFilter(QString& sql, std::vector<db::Value>& params, const QString& column,
               const std::optional<QString>& filter)
{
    // No filter and a blank filter differ: nullopt leaves the statement unrestricted, while an
    // empty string keeps only the blank entries.
    if (!filter)
        return;
    // The column name becomes part of the SQL text, so it must be a fixed name from the code; the
    // filter's text is bound as a parameter. Both are added in the same step to keep placeholders
    // and values aligned.
    sql += QStringLiteral(" AND COALESCE(%1, '') = ?").arg(column);
    params.emplace_back(*filter);
}

}  // namespace

QStringList ObjectRightsStore::subMenus(const std::optional<QString>& module)
{
    // The condition 1 = 1 lets addFilter() begin with AND whether or not another filter came
    // before it.
    QString sql = QStringLiteral("SELECT DISTINCT SubMenu FROM Objects WHERE 1 = 1");
    std::vector<db::Value> params;
    addFilter(sql, params, QStringLiteral("ModuleName"), module);
    return column(sql + QStringLiteral(" ORDER BY SubMenu"), params);
}

std::vector<ObjectRight> ObjectRightsStore::rights(const QString& user, const std::optional<QString>& module,
                                                   const std::optional<QString>& subMenu)
{
    // The same answer as the object right of each row: a granted UserAuth row.
    QString sql = QStringLiteral(
        "SELECT o.ObjID, o.ModuleName, o.SubMenu, o.ObjName, COALESCE(a.Rights, 0) AS Granted "
        "FROM Objects o LEFT JOIN UserAuth a ON a.ObjID = o.ObjID AND a.UserID = ? WHERE 1 = 1");
    // The user comes first because the placeholder in the join precedes those of the filters. The
    // user test belongs in the join: in the WHERE part it would drop objects for which the user
    // has no row.
    std::vector<db::Value> params = {user};
    addFilter(sql, params, QStringLiteral("o.ModuleName"), module);
    addFilter(sql, params, QStringLiteral("o.SubMenu"), subMenu);
    sql += QStringLiteral(" ORDER BY o.ModuleName, o.SubMenu, o.ObjName");
    db::Query query(connection_, sql);
    query.exec(params);
    std::vector<ObjectRight> rows;
    while (query.next())
        rows.push_back({query.integer(QStringLiteral("ObjID")), query.text(QStringLiteral("ModuleName")),
                        query.text(QStringLiteral("SubMenu")), query.text(QStringLiteral("ObjName")),
                        query.integer(QStringLiteral("Granted")) != 0});
    return rows;
}

// Writes a row for each entry given, with 0 for a withheld right, and leaves other objects alone.
// A list narrowed by module or submenu can therefore be saved without touching the rest.
void ObjectRightsStore::save(const QString& user, const std::vector<ObjectRight>& rights)
{
    db::Transaction transaction(connection_);
    db::RowWriter userAuth(connection_, QStringLiteral("UserAuth"));
    for (const ObjectRight& right : rights)
        userAuth.upsert({{QStringLiteral("Rights"), right.granted ? 1 : 0}},
                        {{QStringLiteral("UserID"), user}, {QStringLiteral("ObjID"), right.objId}});
    transaction.commit();
}

void ObjectRightsStore::copy(const QString& from, const QString& to)
{
    db::Transaction transaction(connection_);
    db::execute(connection_, QStringLiteral("DELETE FROM UserAuth WHERE UserID = ?"), {to});
    // The values follow the placeholders: the new owner of the rows, the user they are read from,
    // and the new owner again for the test that skips objects he already has. Rows with Rights 0
    // are copied as well.
    db::execute(connection_,
                QStringLiteral("INSERT INTO UserAuth (UserID, ObjID, Rights) "
                               "SELECT ?, ObjID, Rights FROM UserAuth s WHERE s.UserID = ? "
                               "AND s.ObjID NOT IN (SELECT ObjID FROM UserAuth WHERE UserID = ?)"),
                {to, from, to});
    // Deletion and insertion take effect together, so a failed copy does not leave the target user
    // without his former rights.
    transaction.commit();
}

}  // namespace security

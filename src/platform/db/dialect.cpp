/*
 * Picks the dialect of a back end and builds the SQL pieces that need no class of their own: row
 * limit, row lock and checked, quoted names.
 */
#include "platform/db/dialect.h"

#include "core/error.h"
#include "platform/db/postgres_dialect.h"
#include "platform/db/sqlite_dialect.h"

#include <algorithm>

namespace db {

namespace {

bool isNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
           || c == u'_' || c == u'$';
}

}  // namespace

const Dialect& Dialect::of(Backend backend)
{
    // Both are built at the first call and live until the program ends, so callers may keep the
    // reference.
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    return backend == Backend::SQLite ? static_cast<const Dialect&>(sqlite) : postgres;
}

QString Dialect::limit(int rows) const
{
    return QStringLiteral(" LIMIT %1").arg(rows);
}

QString Dialect::forUpdate() const
{
    return backend() == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
}

QString Dialect::quoteIdentifier(const QString& name) const
{
    // A dot is refused too: "app.orders" throws, so schema and table have to be quoted one at a
    // time.
    if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isNameCharacter))
        throw core::Error(QStringLiteral("\"%1\" is not a valid table or column name").arg(name));
    return u'"' + foldName(name) + u'"';
}

QString Dialect::foldName(const QString& name) const
{
    return name;
}

}  // namespace db

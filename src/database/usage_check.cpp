/*
 * Finds which of the given references still have rows and, for a deletion, throws an error that
 * lists them all instead of stopping at the first.
 */
#include "database/usage_check.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

namespace database {

QStringList usesOf(db::Connection& connection, const std::vector<Reference>& references)
{
    QStringList uses;
    for (const Reference& reference : references) {
        // The table name is quoted, but the condition goes in as written. One row is enough to
        // prove a use.
        const QString sql = QString("SELECT 1 FROM %1 WHERE %2")
                                .arg(connection.dialect().quoteIdentifier(reference.table), reference.condition)
                          + connection.dialect().limit(1);
        // The query selects the constant 1, so a null result can only mean that no row matched.
        if (!db::scalar(connection, sql, reference.values).isNull())
            uses << reference.what;
    }
    return uses;
}

void refuseWhenInUse(db::Connection& connection, const QString& subject,
                     const std::vector<Reference>& references)
{
    const QStringList uses = usesOf(connection, references);
    if (!uses.isEmpty())
        throw core::Error(QString("%1 can not be deleted: it is used by %2.").arg(subject, uses.join(", ")));
}

}  // namespace database

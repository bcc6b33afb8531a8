/*
 * Keeps the schema version as one row of a table, read before an upgrade and written at its end.
 */
#include "database/schema_version.h"

#include "core/error.h"
#include "database/database_objects.h"
#include "platform/db/query.h"

namespace database {

std::optional<int> storedSchemaVersion(db::Connection& connection, const DatabaseObjects& objects)
{
    if (!objects.has(SchemaObjectKind::Table, QStringLiteral("SchemaVersion")))
        return std::nullopt;
    const QVariant stored = db::scalar(connection, QStringLiteral("SELECT MAX(Version) FROM SchemaVersion"));
    // MAX over an empty table still gives one row, holding NULL, so a table without rows counts as
    // no version, just like a missing table.
    if (stored.isNull())
        return std::nullopt;
    bool whole = false;
    const int version = stored.toInt(&whole);
    if (!whole)
        throw core::Error(QString("The schema version \"%1\" is not a whole number.").arg(stored.toString()));
    return version;
}

void writeSchemaVersion(db::Connection& connection, int version)
{
    // Clearing first keeps the table at one row. A failure between the two statements would leave
    // no version, hence the need for a transaction.
    db::execute(connection, QStringLiteral("DELETE FROM SchemaVersion"));
    db::execute(connection, QStringLiteral("INSERT INTO SchemaVersion (Version) VALUES (?)"), {version});
}

}  // namespace database

/*
 * Decides which tables the change log set-up offers and puts their log triggers in place. The
 * names from listedTables are split by the caller into unchosen and chosen, and createTriggers
 * handles the unchosen ones first. What it refuses is gathered in an Outcome, whose message()
 * turns it into text.
 */
#include "shell/transfer/changelog/trigger_setup.h"

#include "database/catalogue.h"
#include "database/change_log.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

namespace shell::transfer::trigger_setup {

QStringList listedTables(db::Connection& connection)
{
    static const QStringList hidden{"xma", "xim", "dtp", "sys", "msd", "msm", "msr", "mss"};
    QStringList listed;
    for (const QString& table : database::catalogue::userTables(connection)) {
        // Only the first three letters count, in lower case, so xMasterLog is hidden through
        // "xma".
        if (!hidden.contains(table.left(3).toLower()))
            listed << table;
    }
    return listed;
}

QString currentLocation(db::Connection& connection)
{
    const QVariant location = db::scalar(connection, "SELECT CurrentLocID FROM ICSETUP");
    return location.isNull() ? QStringLiteral("1") : location.toString();
}

QString Outcome::message() const
{
    QStringList parts;
    if (noLogTable)
        parts << QStringLiteral("The log table xMasterLog does not exist: click \"Create Log Table\" first. "
                                "No trigger was created.");
    if (!withoutKey.isEmpty())
        parts << QStringLiteral("These tables have no primary key and keep their triggers: %1.")
                     .arg(withoutKey.join(QStringLiteral(", ")));
    // createTriggers fills withoutKey only while the log table exists, so its outcomes yield at
    // most one of the two parts.
    return parts.join(u'\n');
}

Outcome createTriggers(db::Connection& connection, const QStringList& unchosen, const QStringList& chosen,
                       bool dropUnchosen, const QString& location, const std::function<void()>& advance)
{
    Outcome outcome;
    for (const QString& table : unchosen) {
        if (dropUnchosen)
            database::changelog::dropLogTriggers(connection, table);
        if (advance)
            advance();
    }
    // Asked once, after the drops, which therefore take place even when the log table is missing.
    outcome.noLogTable = !database::changelog::logTableExists(connection);
    for (const QString& table : chosen) {
        if (!outcome.noLogTable) {
            // A table without a key is only noted, before any trigger call for it, so its existing
            // triggers stay.
            if (database::catalogue::keyColumns(connection, table).empty())
                outcome.withoutKey << table;
            else
                database::changelog::createLogTriggers(connection, table, location);
        }
        // Called for refused tables too, so the calls add up to the length of both lists.
        if (advance)
            advance();
    }
    return outcome;
}

}  // namespace shell::transfer::trigger_setup

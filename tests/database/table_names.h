/*
 * Lists what a database holds by asking the catalogue its back end keeps, and returns an empty
 * list when there is nothing.
 */
#pragma once

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QStringList>

// The tables and views a database holds, sorted (PostgreSQL spells them in
// lower case).
inline QStringList tableNames(db::Connection& connection)
{
    const bool sqlite = connection.backend() == db::Backend::SQLite;
    // Names beginning with sqlite_ are SQLite's own, such as sqlite_sequence, and would spoil a
    // comparison.
    db::Query query(connection, sqlite ? "SELECT name FROM sqlite_master WHERE type IN ('table', 'view')"
                                         " AND name NOT LIKE 'sqlite_%' ORDER BY name"
                                       : "SELECT table_name FROM information_schema.tables"
                                         " WHERE table_schema = 'public' ORDER BY table_name");
    query.exec();
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// What a column holds, by the class of its declared type; the dump writes
// the first four bare (the data access codes smallint 2, int 3, float 5,
// numeric 131), the change log quotes Text in its filters.
enum class ColumnClass { SmallInt, Int, Float, Numeric, Text, Date, Timestamp, Other };

struct CatalogueColumn {
    QString name;
    ColumnClass kind = ColumnClass::Other;
    int keyPosition = 0;  // 1-based place in the primary key, 0 outside it
    int length = 0;       // declared length of a text column, 0 when none is declared
};

// The user tables and columns of a company database, read from its catalogue
// (sqlite_master and PRAGMA table_info; pg_catalog of the current schema).
// Names come back as the database spells them (PostgreSQL in lower case)
// and compare as the database does, without regard to case, and never as a
// pattern: "_" and "%" are plain characters.
namespace catalogue {

// In name order; SQLite's own tables left out.
QStringList userTables(db::Connection& connection);
bool hasUserTable(db::Connection& connection, const QString& table);
// In column order; empty for a table that does not exist.
std::vector<CatalogueColumn> columns(db::Connection& connection, const QString& table);
bool hasColumn(db::Connection& connection, const QString& table, const QString& column);
// The primary key's columns in key order.
std::vector<CatalogueColumn> keyColumns(db::Connection& connection, const QString& table);

bool hasTrigger(db::Connection& connection, const QString& trigger);
// The statement that creates the trigger, as the catalogue gives it back
// (on PostgreSQL the trigger alone, not its function).
std::optional<QString> triggerDefinition(db::Connection& connection, const QString& trigger);

}  // namespace catalogue

}  // namespace database

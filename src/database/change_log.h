#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace database::changelog {

// The change log: the tables xMasterLog and xImportLog and, on every chosen
// table T, the row triggers T_insert_log, T_update_log and T_delete_log that
// write one xMasterLog row per changed row (on PostgreSQL each with its
// trigger function of the same name). TranType 1 delete, 2 insert, 3 update;
// Filter names the row by its key, text values quoted with a quote inside
// doubled; UserID and MachineID are the suite's login and the workstation
// (db/session_identity.h).

inline constexpr int kDeleted = 1;
inline constexpr int kInserted = 2;
inline constexpr int kUpdated = 3;

bool logTableExists(db::Connection& connection);
// Creates whichever of the two tables is missing.
void createLogTables(db::Connection& connection);

// Drops and re-creates the three triggers of `table`, in one transaction,
// with the location number that `locationText` begins with (0 when none).
// Throws core::Error, leaving the table's triggers as they were, while
// xMasterLog is missing, when the table has no primary key or a statement
// is refused.
void createLogTriggers(db::Connection& connection, const QString& table, const QString& locationText);
// Drops the three triggers of `table` where they exist.
void dropLogTriggers(db::Connection& connection, const QString& table);

// The trigger names of `table`, as created.
QStringList triggerNames(const QString& table);

}  // namespace database::changelog

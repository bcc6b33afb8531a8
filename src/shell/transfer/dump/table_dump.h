#pragma once

#include "database/catalogue.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <string>
#include <vector>

namespace core {
class Error;
}

namespace db {
class Connection;
}

namespace shell::transfer {

// The table dump: a text file per user table, packed into "Dump.Zip".
// A file is Windows-1252 with CR LF lines: the column names joined by ",",
// then a line per row in the order the database returns them. Values of
// smallint, int, float and numeric columns stand bare; all others are
// trimmed and quoted ('' for null); numbers and dates in the exchange
// forms; a comma inside a value becomes a blank.
namespace table_dump {

inline const QString kArchiveName = QStringLiteral("Dump.Zip");

// One value as the dump writes it, appended to a line of the file.
void appendValue(std::string& out, database::ColumnClass kind, const QVariant& value);

struct Progress {
    std::function<void(const QString& table, int position, int tables)> table;
    std::function<void(qint64 row, qint64 rows)> row;
    // Asked between rows and tables: the dump stops when it says so.
    std::function<bool()> stopped;
    // A table that failed: the dump goes on with the next one.
    std::function<void(const core::Error&)> tableFailed;
};

// Writes `table` to `path`, replacing the file, its rows streamed.
void writeTable(db::Connection& connection, const QString& table, const QString& path, const Progress& progress = {});

// Every user table into `folder`, packed into its "Dump.Zip" (replaced);
// the table files are removed after. A zip failure throws core::Error and
// leaves the table files. Returns the tables written.
QStringList dumpDatabase(db::Connection& connection, const QString& folder, const Progress& progress = {});

}  // namespace table_dump

}  // namespace shell::transfer

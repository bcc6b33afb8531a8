#pragma once

#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace shell::transfer {

// Appends the rows of one branch text file to its staging table, inside the
// caller's transaction: line 1 names the columns (without regard to case,
// at most 51, up to the first empty name), every further line is a row;
// an empty value is null, text is cut where the schema declares a width,
// numbers are read with "." and dates as "dd/MM/yyyy". An empty file, a
// name that is not a column, a value that is not of its column's kind and a
// row the database refuses all throw core::Error naming the file and line;
// the caller rolls back. `progress` gets the lines done and the lines.
// Returns the rows appended.
qint64 loadStagingFile(db::Connection& connection, const QString& path, const QString& table,
                       const QString& codePage = {},
                       const std::function<void(qint64 line, qint64 lines)>& progress = {});

}  // namespace shell::transfer

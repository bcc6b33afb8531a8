#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace shell::transfer {

// Rows read for one of the log viewer's lists: the field names and each
// row's texts as the list shows them.
struct ListedRows {
    QStringList fields;
    std::vector<QStringList> rows;
};

namespace log_reader {

inline const QString kDeletedText = QStringLiteral("Deleted");

// How the viewer shows a value: a field named exactly "TranType" as the
// kind of change, anything else in the workstation's format, null as "".
QString displayText(const QString& field, const QVariant& value);

// Every xMasterLog row, oldest first; nothing when the log cannot be read.
ListedRows readLog(db::Connection& connection);

// A filter taken apart into its column=value pairs: a quoted value without
// its quotes (a doubled quote inside as one), a bare one as written.
// Nothing when the text is not of that form.
std::optional<std::vector<std::pair<QString, QString>>> splitFilter(const QString& filter);

// The present row that a log entry names: the table must be a user table
// and each filter column one of its columns; the values are bound. Nothing
// read (no fields) when either fails or no row matches.
ListedRows presentRow(db::Connection& connection, const QString& table, const QString& filter);

}  // namespace log_reader

}  // namespace shell::transfer

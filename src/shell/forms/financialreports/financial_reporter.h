#pragma once

#include <QString>

namespace shell::forms {

// The financial reports add-in, "FR.xla" of the program folder: a
// spreadsheet (flat OpenDocument) whose document property "myconnection"
// takes the company's connection string.
QString reporterAddInPath();
// The user's copy of it with the connection set: readable by the user only,
// as the string holds the database password.
QString reporterCopyPath();

// Writes the add-in at `addIn` to `copy` with "myconnection" set to
// `connectionString`, replacing an earlier copy, mode 0600. Throws
// core::Error naming the file when the add-in cannot be read, holds no such
// property, or the copy cannot be written.
void writeReporterCopy(const QString& addIn, const QString& copy, const QString& connectionString);

// cmdOpen: the copy opened in the desktop's spreadsheet program; the add-in
// itself, without a connection, when the copy cannot be made; nothing when
// there is no add-in. Every step that fails is passed over without a word.
void openFinancialReporter(const QString& addIn, const QString& copy, const QString& connectionString);

}  // namespace shell::forms

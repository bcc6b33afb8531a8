#pragma once

#include <QString>
#include <QStringList>

namespace shell::transfer {

// "SendFolders.fld": the POS export window's folders, one per line ending
// in CR LF. Reading starts the list with `first` and takes a line only when
// it names a folder that exists and is not listed yet (exact comparison).
QStringList readSendFolders(const QString& path, const QString& first);
// Rewrites the file whole; throws core::Error naming it when it cannot.
void writeSendFolders(const QString& path, const QStringList& folders);
// Adds a folder that exists and is not listed; returns its index, -1 for none.
int addSendFolder(QStringList& folders, const QString& folder);

}  // namespace shell::transfer

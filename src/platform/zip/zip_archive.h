#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Packs `files` into a new zip archive at `archivePath`, replacing one that
// is there, each entry named by its file name alone, without a password.
// Throws core::Error with libzip's description of what failed; the archive
// is then left as it was.
void packFiles(const QString& archivePath, const QStringList& files);

}  // namespace platform

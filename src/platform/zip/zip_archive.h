#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Packs `files` into a new zip archive at `archivePath`, replacing one that
// is there, each entry named by its file name alone; with a password every
// entry is AES-256 encrypted. Throws core::Error with libzip's description
// of what failed; the archive is then left as it was.
void packFiles(const QString& archivePath, const QStringList& files, const QString& password = {});

// Unpacks every entry of `archivePath` into `folder` (which must exist),
// replacing files of those names, with `password` for encrypted entries.
// Entry names must be bare file names: one with a folder part, "..", or a
// name that is no file name is refused before anything is written. Throws
// core::Error naming the archive (and the entry) for a file that is no zip,
// a wrong password or a broken entry; files written before a broken entry
// are removed again. Returns the paths written, in entry order.
QStringList unpackFiles(const QString& archivePath, const QString& folder, const QString& password = {});

}  // namespace platform

#pragma once

#include <QString>
#include <QStringList>

// libzip's archive handle.
struct zip;

namespace platform {

// Packs `files` into a new zip archive at `archivePath`, replacing one that
// is there, each entry named by its file name alone; with a password every
// entry is AES-256 encrypted. Throws core::Error with libzip's description
// of what failed; the archive is then left as it was.
void packFiles(const QString& archivePath, const QStringList& files, const QString& password = {});

// The most that the zip sets the suite exchanges unpack to, all entries
// together: a small archive cannot fill the disk.
constexpr qint64 kMostUnpackedBytes = qint64(4) << 30;
// The most one part of a workbook unpacks to.
constexpr qint64 kMostWorkbookPartBytes = qint64(256) << 20;

// Unpacks every entry of `archivePath` into `folder` (which must exist),
// replacing files of those names, with `password` for encrypted entries.
// Entry names must be bare file names: one with a folder part, "..", or a
// name that is no file name is refused before anything is written, and so
// is an archive whose entries declare more than `maxBytes` together. Throws
// core::Error naming the archive (and the entry) for a file that is no zip,
// a wrong password, a broken entry or one that unpacks to more than it
// declares; files written before are removed again. Returns the paths
// written, in entry order.
QStringList unpackFiles(const QString& archivePath, const QString& folder, const QString& password = {},
                        qint64 maxBytes = kMostUnpackedBytes);

// Reads entries of an existing zip archive. A file that is no zip archive,
// a missing entry or a damaged one throws core::Error naming the file and
// the entry.
class ZipReader {
public:
    explicit ZipReader(const QString& archivePath);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool contains(const QString& entry) const;
    // The entry's whole content; an entry larger than maxBytes is refused,
    // so a crafted archive cannot exhaust memory.
    QByteArray read(const QString& entry, qint64 maxBytes = kMostWorkbookPartBytes) const;

private:
    QString path_;
    ::zip* archive_ = nullptr;
};

}  // namespace platform

#pragma once

#include <QString>
#include <QStringList>

// libzip's archive handle.
struct zip;

namespace platform {

// Packs `files` into a new zip archive at `archivePath`, replacing one that
// is there, each entry named by its file name alone, without a password.
// Throws core::Error with libzip's description of what failed; the archive
// is then left as it was.
void packFiles(const QString& archivePath, const QStringList& files);

}  // namespace platform

namespace platform {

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
    QByteArray read(const QString& entry, qint64 maxBytes = qint64(1) << 30) const;

private:
    QString path_;
    ::zip* archive_ = nullptr;
};

}  // namespace platform

/*
 * Packs files into zip archives, unpacks whole archives into a folder and reads single entries
 * into memory, all through libzip. Packing only registers the files and does the work in
 * zip_close(). Unpacking goes over the entries twice: first it checks each name and declared size
 * and adds the sizes up, then it copies, removing what it wrote if a copy fails. ZipReader keeps
 * one archive open for its lifetime and checks an entry's declared size before it allocates memory
 * for it. Failures are turned into core::Error with libzip's own description where there is one.
 */
#include "platform/zip/zip_archive.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>
#include <vector>

namespace platform {

namespace {

QString cannotWrite(const QString& archivePath, const char* description)
{
    return QStringLiteral("The zip file %1 cannot be written: %2").arg(archivePath, QString::fromLocal8Bit(description));
}

QString cannotRead(const QString& archivePath, const QString& description)
{
    return QStringLiteral("The zip file %1 cannot be read: %2").arg(archivePath, description);
}

// A failed zip_open() leaves no archive to ask, only a number, so an error object is built from it
// to get the text. That text belongs to the object and is copied before zip_error_fini().
QString codeDescription(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString description = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return description;
}

// Refuses names that carry a path. Both slashes count on every platform, so "a/b.txt" and
// "a\b.txt" fail alike. A null from zip_get_name() becomes an empty string and fails too.
bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\')
           && !name.contains(QChar(0));
}

// zip_discard() closes without writing anything, which suits an archive that was opened to be
// read.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// Whole megabytes, rounded down: 268435456 bytes give "256 MB".
QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(bytes >> 20);
}

// Copies the entry out, never more than it declares: a damaged or crafted
// entry may inflate further.
void copyEntry(zip_t* archive, zip_int64_t index, zip_uint64_t declared, const QString& archivePath, const QString& name,
               const QString& target)
{
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, zip_uint64_t(index), 0));
    if (!entry)
        throw core::Error(cannotRead(archivePath, QStringLiteral("entry %1: %2").arg(name, QString::fromLocal8Bit(zip_strerror(archive)))));
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw core::Error(QStringLiteral("The file %1 cannot be written: %2").arg(target, out.errorString()));
    char buffer[65536];
    zip_uint64_t copied = 0;
    for (;;) {
        // One pass brings at most 65536 bytes; 0 means the end of the entry and a negative count
        // an error.
        const zip_int64_t read = zip_fread(entry.get(), buffer, sizeof buffer);
        if (read < 0)
            throw core::Error(cannotRead(archivePath, QStringLiteral("entry %1: %2").arg(
                                                          name, QString::fromLocal8Bit(zip_file_strerror(entry.get())))));
        if (read == 0)
            break;
        copied += zip_uint64_t(read);
        // Compared before the block is written. With 100000 declared, a first block of 65536
        // passes, and a second full one would make 131072 and is refused, so the file never grows
        // past the declared size.
        if (copied > declared)
            throw core::Error(cannotRead(archivePath, QStringLiteral("entry %1 unpacks to more than it declares.").arg(name)));
        if (out.write(buffer, read) != read)
            throw core::Error(QStringLiteral("The file %1 cannot be written: %2").arg(target, out.errorString()));
    }
}

}  // namespace

void packFiles(const QString& archivePath, const QStringList& files, const QString& password)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        throw core::Error(cannotWrite(archivePath, codeDescription(code).toLocal8Bit().constData()));
    const QByteArray secret = password.toUtf8();
    for (const QString& file : files) {
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, 0);
        // Two paths that end in the same file name share one entry, and the later one replaces the
        // earlier. A source that could not be made gives -1, so it ends in the same error branch
        // as a failed add.
        const zip_int64_t index = source ? zip_file_add(archive, QFileInfo(file).fileName().toUtf8().constData(), source,
                                                        ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                                         : -1;
        // zip_file_add() takes the source over only when it succeeds; after a failure it is still
        // ours to free.
        if (index < 0 && source)
            zip_source_free(source);
        // The fastest deflate level: the default one took most of a large
        // export's time for files a few percent smaller.
        const bool compressed = index >= 0 && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) == 0;
        // Each step runs only if the one before it worked, so this one flag stands for all of
        // them. Without a password there is nothing to encrypt, and that counts as success.
        const bool encrypted = compressed && (secret.isEmpty()
                                              || zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256,
                                                                         secret.constData()) == 0);
        if (!encrypted) {
            // The description belongs to the archive, so the message is built before the archive
            // is discarded.
            const QString message = cannotWrite(archivePath, zip_strerror(archive));
            zip_discard(archive);
            throw core::Error(message);
        }
    }
    // The files are read only now, when the archive is written.
    if (zip_close(archive) < 0) {
        // A failed zip_close() leaves the archive open, so it still has to be discarded.
        const QString message = cannotWrite(archivePath, zip_strerror(archive));
        zip_discard(archive);
        throw core::Error(message);
    }
}

QStringList unpackFiles(const QString& archivePath, const QString& folder, const QString& password, qint64 maxBytes)
{
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive)
        throw core::Error(cannotRead(archivePath, codeDescription(code)));
    // libzip uses this password when it opens an encrypted entry later on.
    if (!password.isEmpty())
        zip_set_default_password(archive.get(), password.toUtf8().constData());
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    QStringList names;
    std::vector<zip_uint64_t> sizes;
    zip_uint64_t total = 0;
    // The first pass only checks and collects, so a bad name or too large a sum is found while the
    // folder is still untouched.
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(i), 0));
        if (!isBareFileName(name))
            throw core::Error(cannotRead(archivePath, QStringLiteral("the entry \"%1\" is not a bare file name").arg(name)));
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) < 0 || !(stat.valid & ZIP_STAT_SIZE))
            throw core::Error(cannotRead(archivePath, QStringLiteral("the entry %1 is damaged.").arg(name)));
        // Subtracting avoids an overflow that adding a huge declared size could cause. The total
        // never exceeds the limit, so the difference cannot drop below zero. With a limit of 100
        // and a total of 70, an entry of 40 is more than the 30 left and is refused.
        if (stat.size > zip_uint64_t(maxBytes) - total)
            throw core::Error(cannotRead(archivePath, QStringLiteral("it unpacks to more than %1.").arg(megabytes(maxBytes))));
        total += stat.size;
        names << name;
        sizes.push_back(stat.size);
    }
    QStringList written;
    try {
        for (zip_int64_t i = 0; i < count; ++i) {
            const QString target = QDir(folder).filePath(names[int(i)]);
            // Noted before the copy starts, so that a half-written file is removed as well.
            written << target;
            copyEntry(archive.get(), i, sizes[std::size_t(i)], archivePath, names[int(i)], target);
        }
    } catch (...) {
        for (const QString& file : written)
            QFile::remove(file);
        throw;
    }
    return written;
}

ZipReader::ZipReader(const QString& archivePath) : path_(archivePath)
{
    int code = 0;
    archive_ = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_)
        throw core::Error(cannotRead(archivePath, codeDescription(code)));
}

ZipReader::~ZipReader()
{
    zip_discard(archive_);
}

bool ZipReader::contains(const QString& entry) const
{
    // Without flags libzip looks for the exact name, upper and lower case included.
    return zip_name_locate(archive_, entry.toUtf8().constData(), 0) >= 0;
}

QByteArray ZipReader::read(const QString& entry, qint64 maxBytes) const
{
    const QByteArray name = entry.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_, name.constData(), 0, &stat) < 0)
        throw core::Error(cannotRead(path_, QStringLiteral("the part %1 is missing.").arg(entry)));
    if (!(stat.valid & ZIP_STAT_SIZE))
        throw core::Error(cannotRead(path_, QStringLiteral("the part %1 is damaged.").arg(entry)));
    // Checked before the buffer is allocated, since the buffer gets the declared size.
    if (stat.size > static_cast<zip_uint64_t>(maxBytes))
        throw core::Error(cannotRead(path_, QStringLiteral("the part %1 unpacks to more than %2.").arg(entry, megabytes(maxBytes))));
    zip_file_t* file = zip_fopen(archive_, name.constData(), 0);
    if (!file)
        throw core::Error(cannotRead(path_, QStringLiteral("the part %1: %2").arg(entry, QString::fromLocal8Bit(zip_strerror(archive_)))));
    QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    // One read asks for the whole entry. Any other count than the declared size is treated as
    // damage, and an entry of 0 bytes passes with 0 read.
    const zip_int64_t got = zip_fread(file, content.data(), stat.size);
    // The text belongs to the open entry and must be copied before zip_fclose().
    const QString fault = got < 0 ? QString::fromLocal8Bit(zip_file_strerror(file)) : QString();
    zip_fclose(file);
    if (got != static_cast<zip_int64_t>(stat.size))
        throw core::Error(cannotRead(path_, QStringLiteral("the part %1 is damaged%2.")
                                                .arg(entry, fault.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(fault))));
    return content;
}

}  // namespace platform

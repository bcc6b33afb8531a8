#include "platform/zip/zip_archive.h"

#include "core/error.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace platform {

namespace {

QString cannotWrite(const QString& archivePath, const char* description)
{
    return QStringLiteral("The zip file %1 cannot be written: %2").arg(archivePath, QString::fromLocal8Bit(description));
}

}  // namespace

void packFiles(const QString& archivePath, const QStringList& files)
{
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString message = cannotWrite(archivePath, zip_error_strerror(&error));
        zip_error_fini(&error);
        throw core::Error(message);
    }
    for (const QString& file : files) {
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, 0);
        if (!source || zip_file_add(archive, QFileInfo(file).fileName().toUtf8().constData(), source,
                                    ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (source)
                zip_source_free(source);
            const QString message = cannotWrite(archivePath, zip_strerror(archive));
            zip_discard(archive);
            throw core::Error(message);
        }
    }
    // The files are read only now, when the archive is written.
    if (zip_close(archive) < 0) {
        const QString message = cannotWrite(archivePath, zip_strerror(archive));
        zip_discard(archive);
        throw core::Error(message);
    }
}

}  // namespace platform

namespace platform {

namespace {

QString cannotRead(const QString& archivePath, const QString& description)
{
    return QStringLiteral("The file %1 cannot be read: %2").arg(archivePath, description);
}

}  // namespace

ZipReader::ZipReader(const QString& archivePath) : path_(archivePath)
{
    int code = 0;
    archive_ = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString message = cannotRead(archivePath, QString::fromLocal8Bit(zip_error_strerror(&error)));
        zip_error_fini(&error);
        throw core::Error(message);
    }
}

ZipReader::~ZipReader()
{
    zip_discard(archive_);
}

bool ZipReader::contains(const QString& entry) const
{
    return zip_name_locate(archive_, entry.toUtf8().constData(), 0) >= 0;
}

QByteArray ZipReader::read(const QString& entry, qint64 maxBytes) const
{
    const QByteArray name = entry.toUtf8();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive_, name.constData(), 0, &stat) < 0)
        throw core::Error(cannotRead(path_, QStringLiteral("the part %1 is missing.").arg(entry)));
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > static_cast<zip_uint64_t>(maxBytes))
        throw core::Error(cannotRead(path_, QStringLiteral("the part %1 is too large.").arg(entry)));
    zip_file_t* file = zip_fopen(archive_, name.constData(), 0);
    if (!file)
        throw core::Error(cannotRead(path_, QStringLiteral("the part %1: %2").arg(entry, QString::fromLocal8Bit(zip_strerror(archive_)))));
    QByteArray content(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    const zip_int64_t got = zip_fread(file, content.data(), stat.size);
    const QString fault = got < 0 ? QString::fromLocal8Bit(zip_file_strerror(file)) : QString();
    zip_fclose(file);
    if (got != static_cast<zip_int64_t>(stat.size))
        throw core::Error(cannotRead(path_, QStringLiteral("the part %1 is damaged%2.")
                                                .arg(entry, fault.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(fault))));
    return content;
}

}  // namespace platform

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

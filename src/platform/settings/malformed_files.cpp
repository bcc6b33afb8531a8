/*
 * Keeps, for the life of the process, the size and modification time that each malformed file had
 * when it was reported, under its absolute path. One mutex guards the table for both functions.
 */
#include "platform/settings/malformed_files.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <utility>

namespace platform {

namespace {

using Stamp = std::pair<qint64, QDateTime>;

Stamp stampOf(const QFileInfo& file)
{
    return {file.size(), file.lastModified()};
}

QMutex mutex;
QHash<QString, Stamp> malformed;

}  // namespace

void rememberMalformed(const QString& path)
{
    const QFileInfo file(path);
    const QMutexLocker lock(&mutex);
    malformed.insert(file.absoluteFilePath(), stampOf(file));
}

bool isKnownMalformed(const QString& path)
{
    const QFileInfo file(path);
    const QMutexLocker lock(&mutex);
    const auto found = malformed.constFind(file.absoluteFilePath());
    if (found == malformed.cend())
        return false;
    if (*found == stampOf(file))
        return true;
    // A different size or time means the file was changed, so the next reader judges it afresh.
    malformed.erase(found);
    return false;
}

}  // namespace platform

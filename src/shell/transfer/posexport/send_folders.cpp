/*
 * Keeps the list of export folders and its text file, one folder per line in the local 8-bit
 * encoding. Reading passes each entry through addSendFolder, so the list holds no duplicates and
 * only folders that existed at that moment.
 */
#include "shell/transfer/posexport/send_folders.h"

#include "core/error.h"

#include <QFile>
#include <QFileInfo>

namespace shell::transfer {

int addSendFolder(QStringList& folders, const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return -1;
    const qsizetype at = folders.indexOf(folder);
    // An already listed folder gives its present index, so callers can select it without telling
    // the two cases apart.
    if (at >= 0)
        return int(at);
    folders << folder;
    return int(folders.size() - 1);
}

QStringList readSendFolders(const QString& path, const QString& first)
{
    QStringList folders;
    addSendFolder(folders, first);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return folders;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The result is ignored on purpose of the filter: the empty piece after the last line end
        // and folders that are gone are simply left out.
        addSendFolder(folders, QString::fromLocal8Bit(line));
    }
    return folders;
}

void writeSendFolders(const QString& path, const QStringList& folders)
{
    QFile file(path);
    QByteArray text;
    for (const QString& folder : folders)
        text += folder.toLocal8Bit() + "\r\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        throw core::Error(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
}

}  // namespace shell::transfer

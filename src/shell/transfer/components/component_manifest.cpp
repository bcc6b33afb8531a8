/*
 * Reads a tab-separated text file line by line into Component records, resolving each file name
 * against the library folder.
 */
#include "shell/transfer/components/component_manifest.h"

#include <QDir>
#include <QFile>

namespace shell::transfer {

std::vector<Component> readManifest(const QString& manifestPath, const QString& libraryFolder)
{
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QDir folder(libraryFolder);
    std::vector<Component> components;
    while (!file.atEnd()) {
        // trimmed() also takes off trailing tabs, so a line whose fifth field is empty counts four
        // and is skipped.
        const QStringList fields = QString::fromUtf8(file.readLine()).trimmed().split(u'\t');
        if (fields.size() < 5)
            continue;
        components.push_back({fields[0], fields[1], VersionNumber::parse(fields[2]),
                              QDir::cleanPath(folder.absoluteFilePath(fields[3])), fields[4]});
    }
    return components;
}

}  // namespace shell::transfer

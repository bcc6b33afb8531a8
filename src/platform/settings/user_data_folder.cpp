/*
 * Picks the data folder and creates it with any missing parents at each call, so an existing
 * folder is no special case.
 */
#include "platform/settings/user_data_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString userDataFolder()
{
    QString folder = qEnvironmentVariable("KESTRIX_USER_DATA");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

}  // namespace platform

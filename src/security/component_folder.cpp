/*
 * Finds the folder one level above the binary that holds this code.
 */
#include "security/component_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace security {

QString componentParentFolder()
{
    // dladdr() names the file this function was loaded from: /opt/app/lib/x.so gives /opt/app/.
    // Failing that, the program's own folder is the start.
    Dl_info info{};
    const bool found = dladdr(reinterpret_cast<void*>(&componentParentFolder), &info) != 0 &&
                       info.dli_fname != nullptr;
    const QString library = found ? QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath()
                                  : QCoreApplication::applicationDirPath();
    QDir parent(library);
    parent.cdUp();
    return parent.absolutePath() + u'/';
}

}  // namespace security

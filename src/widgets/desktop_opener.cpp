/*
 * Hands a local path, as a file URL, to the desktop's handler.
 */
#include "widgets/desktop_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace widgets {

bool openOnDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace widgets

/*
 * Supplies the running program's own particulars to the listing code: its name, version, manifest
 * and control library names. listProgramComponents gathers them afresh on each call and hands them
 * to fillList, so a caller needs only a connection.
 */
#include "shell/transfer/components/program_components.h"

#include "platform/settings/config_paths.h"
#include "program_library_names.h"
#include "shell/program_title.h"
#include "shell/suite_version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace shell::transfer {

ProgramInfo thisProgram()
{
    // completeBaseName() cuts the last suffix only: "suite.1.bin" gives "suite.1".
    return {QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(), programTitle(),
            VersionNumber::parse(suiteVersion()), QCoreApplication::applicationDirPath()};
}

QString componentFolder()
{
    // cleanPath() drops a closing slash, so it is added afterwards: a program in "/opt/suite/bin"
    // gives "/opt/suite/lib/".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib")) + u'/';
}

std::vector<Component> programComponents()
{
    return readManifest(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("components.manifest")),
                        componentFolder());
}

QString typeLibInfoPath()
{
    // Beside the user's own settings file.
    return QFileInfo(platform::userSettingsPath()).absoluteDir().filePath(QStringLiteral("TypeLibInfo.txt"));
}

ControlLibraryList programControlLibraries()
{
    return ControlLibraryList(controlLibraryNames());
}

ComponentListing listProgramComponents(db::Connection* company, bool forList)
{
    return fillList(company, thisProgram(), programComponents(), typeLibInfoPath(), forList, programControlLibraries());
}

}  // namespace shell::transfer

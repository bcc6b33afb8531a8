#pragma once

#include "shell/transfer/components/component_manifest.h"
#include "shell/transfer/components/control_library_list.h"
#include "shell/transfer/components/version_number.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace shell::transfer {

// The program's own entry of the list.
struct ProgramInfo {
    QString name;
    QString title;
    VersionNumber version;
    QString folder;
};

// One row of the list, by column: "TypeLib Name", "Description",
// "Version", "Registered", "TypeLib Path", "Status", "GUID".
struct ComponentRow {
    QString name;
    QString description;
    QString version;
    QString registered;
    QString path;
    QString status;
    QString identifier;
};

struct ComponentListing {
    std::vector<ComponentRow> rows;
    // False when a component is older than the newest copy any workstation
    // has listed (AppVer).
    bool updatesInstalled = true;
    // The messages of the steps that failed, in the suite's error form.
    QStringList errors;
};

// The recorded version of `name` in AppVer as it stood ({0, 0, 0} for a
// component seen for the first time), the row raised to `version` when
// that is newer. Throws core::Error when AppVer is missing (the schema
// holds it) or a statement fails.
VersionNumber checkVersion(db::Connection& company, const QString& name, const VersionNumber& version);

// FillList: writes "TypeLibInfo.txt" at `infoPath` (tab-separated, CR LF,
// Windows-1252, replaced) and lists the components; `forList` (a window
// shows the rows) puts the program's own row first and checks its version. Without a
// company (null) versions are not checked. Stops at the first error of
// the file; a failed check counts as version 0.
// "Registered" is "Yes" for a component that `libraries` holds registered.
ComponentListing fillList(db::Connection* company, const ProgramInfo& program,
                          const std::vector<Component>& components, const QString& infoPath, bool forList,
                          const ControlLibraryList& libraries);

}  // namespace shell::transfer

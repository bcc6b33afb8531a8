#pragma once

#include "shell/transfer/components/version_number.h"

#include <QString>

#include <vector>

namespace shell::transfer {

// One library of the suite, as the build lists it in "components.manifest"
// beside the programs (one tab-separated line each: name, description,
// version, file, identifier).
struct Component {
    QString name;
    QString description;
    VersionNumber version;
    QString path;  // the file's full path, in `libraryFolder`
    QString identifier;
};

// The components of the manifest, in its order; nothing when it cannot be
// read. A line with fewer than five fields is passed over.
std::vector<Component> readManifest(const QString& manifestPath, const QString& libraryFolder);

}  // namespace shell::transfer

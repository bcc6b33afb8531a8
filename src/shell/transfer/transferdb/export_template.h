#pragma once

#include <QString>

namespace shell::transfer {

// Makes the empty transfer database at `templatePath` (replaced) from the
// company schema script: the 40 transfer tables with every column of the
// company table of that name, in its order and of its type, without keys or
// constraints; text columns carry the width the schema declares
// ("TEXT(50)"), which the import cuts longer values to. Run by the build.
void makeExportTemplate(const QString& schemaScriptPath, const QString& templatePath);

}  // namespace shell::transfer

/*
 * Opens shared libraries with dlopen and finds C functions in them by name. Handles are kept in
 * load order and not closed here, so function pointers handed out stay usable.
 */
#include "shell/program_libraries.h"

#include "core/error.h"

#include <QFile>

#include <dlfcn.h>

namespace shell {

ProgramLibraries::ProgramLibraries(QStringList fileNames) : fileNames_(std::move(fileNames)) {}

void ProgramLibraries::load()
{
    loadAlso(fileNames_);
}

void ProgramLibraries::loadAlso(const QStringList& fileNames)
{
    for (const QString& fileName : fileNames) {
        // Skips names already loaded. After a failure the earlier libraries stay recorded, so a
        // repeated call resumes at the failed one.
        if (loaded_.contains(fileName))
            continue;
        // Global, as linked libraries are: what loads later sees their symbols.
        void* handle = dlopen(QFile::encodeName(fileName).constData(), RTLD_LAZY | RTLD_GLOBAL);
        if (!handle)
            throw core::Error(QStringLiteral("The library %1 cannot be loaded: %2")
                                  .arg(fileName, QString::fromLocal8Bit(dlerror())));
        handles_.push_back(handle);
        loaded_ << fileName;
    }
}

void* ProgramLibraries::function(const char* name) const
{
    // The first library loaded wins when several give the name.
    for (void* handle : handles_) {
        if (void* found = dlsym(handle, name))
            return found;
    }
    throw core::Error(QStringLiteral("No loaded library has the function %1.").arg(QLatin1String(name)));
}

}  // namespace shell

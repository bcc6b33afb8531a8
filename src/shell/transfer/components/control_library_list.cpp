#include "shell/transfer/components/control_library_list.h"

#include "core/error.h"
#include "platform/settings/registry_value.h"
#include "widgets/control_registry.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <dlfcn.h>

namespace shell::transfer {

namespace {

constexpr QChar kSeparator = u'|';

platform::RegistryValue listSetting()
{
    platform::RegistryValue setting;
    setting.setRoot(platform::RegistryValue::LocalMachine);
    setting.setKeyPath(QStringLiteral("SOFTWARE\\Kestrix\\Components"));
    setting.setValueName(QStringLiteral("ControlLibraries"));
    return setting;
}

// An entry names the library by its path, or by its file name alone when
// it lies in the library folder, as the build lists them.
bool names(const QString& entry, const QString& path)
{
    return entry == path || (!entry.contains(u'/') && entry == QFileInfo(path).fileName());
}

QString libraryName(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    if (name.startsWith(QLatin1String("lib")))
        name.remove(0, 3);
    return name.left(name.indexOf(u'.'));
}

bool isLoaded(const QString& path)
{
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

}  // namespace

QStringList progIdsOf(const QString& libraryPath)
{
    const QString prefix = libraryName(libraryPath) + u'.';
    QStringList ids;
    for (const QString& progId : widgets::ControlRegistry::instance().progIds()) {
        if (progId.startsWith(prefix, Qt::CaseInsensitive))
            ids << progId;
    }
    return ids;
}

ControlLibraryList::ControlLibraryList(QStringList built) : built_(std::move(built)) {}

QStringList ControlLibraryList::libraries() const
{
    const QString stored = listSetting().value();
    return stored.isEmpty() ? built_ : stored.split(kSeparator, Qt::SkipEmptyParts);
}

bool ControlLibraryList::contains(const QString& path) const
{
    const QStringList entries = libraries();
    return std::any_of(entries.begin(), entries.end(), [&](const QString& entry) { return names(entry, path); });
}

void ControlLibraryList::registerLibrary(const QString& path)
{
    if (path.contains(kSeparator))
        throw core::Error(QStringLiteral("The library path %1 holds a \"|\".").arg(path));
    // Global, as the program loads its libraries; it stays loaded.
    if (!dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_GLOBAL))
        throw core::Error(QStringLiteral("The library %1 cannot be loaded: %2")
                              .arg(path, QString::fromLocal8Bit(dlerror())));
    if (progIdsOf(path).isEmpty() || contains(path))
        return;
    save(libraries() << path);
}

void ControlLibraryList::unregisterLibrary(const QString& path)
{
    QStringList entries = libraries();
    const auto kept = std::remove_if(entries.begin(), entries.end(), [&](const QString& entry) { return names(entry, path); });
    if (kept == entries.end())
        return;
    entries.erase(kept, entries.end());
    // An empty value would bring the build's list back.
    save(entries.isEmpty() ? QStringList{QString(kSeparator)} : entries);
}

bool ControlLibraryList::isRegistered(const QString& path) const
{
    if (!QFileInfo(path).isFile() || !isLoaded(path))
        return false;
    // A control library is registered while it is on the list and its
    // screens are; any other library by being loaded.
    const bool screens = !progIdsOf(path).isEmpty();
    return contains(path) ? screens : !screens;
}

void ControlLibraryList::save(const QStringList& libraries) const
{
    platform::RegistryValue setting = listSetting();
    setting.setValue(libraries.join(kSeparator));
    setting.save();
}

}  // namespace shell::transfer

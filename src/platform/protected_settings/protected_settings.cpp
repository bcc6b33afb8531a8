/*
 * Keeps named values in one INI file that must be closed to every user but its owner. read and
 * contains both go through stored, which refuses a file open to others before anything is taken
 * from it. write takes the other way round: it first creates or narrows the file and then hands
 * the value to SettingsFile. A file that was opened up therefore fails every read until the next
 * successful write.
 */
#include "platform/protected_settings/protected_settings.h"

#include "core/error.h"
#include "platform/settings/config_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions groupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                  | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                  | QFileDevice::WriteOther | QFileDevice::ExeOther;

bool othersHaveAccess(const QString& path)
{
    // One bit is enough: mode 640 counts as open because of the group's read bit, while 600 does
    // not.
    return (QFile::permissions(path) & groupOrOther) != 0;
}

}  // namespace

QString ProtectedSettings::defaultPath()
{
    const QString path = qEnvironmentVariable("KESTRIX_PROTECTED_CONFIG");
    return path.isEmpty() ? userConfigFolder() + QStringLiteral("/protected.ini") : path;
}

ProtectedSettings::ProtectedSettings(const QString& path)
    : file_(path)
{
}

QString ProtectedSettings::read(const QString& name) const
{
    const QString value = stored(name);
    // A missing name arrives here as empty text too, so both cases give the same error.
    if (value.isEmpty())
        throw core::Error(QStringLiteral("The protected setting \"%1\" is not set.").arg(name));
    return value;
}

bool ProtectedSettings::contains(const QString& name) const
{
    // A file open to others throws here as well, rather than answering false.
    return !stored(name).isEmpty();
}

void ProtectedSettings::write(const QString& name, const QString& value) const
{
    makePrivateFile();
    file_.write({}, name, value);
}

QString ProtectedSettings::stored(const QString& name) const
{
    // A file that does not exist yet passes, and its settings simply read as not set.
    if (QFileInfo::exists(file_.path()) && othersHaveAccess(file_.path()))
        throw core::Error(QStringLiteral("The protected settings file \"%1\" is open to other users; "
                                         "only its owner may read it (chmod 600).")
                              .arg(file_.path()));
    return file_.read({}, name).value_or(QString());
}

// Rewrites keep the permissions of the file they replace, so creating it
// private once keeps it private.
void ProtectedSettings::makePrivateFile() const
{
    const QString& path = file_.path();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // NewOnly makes the open fail on an existing file, so its content is never truncated, and a
    // new file has its narrow permissions from the start.
    const bool created = file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
    // A failed open is the normal case for a file already there; it is an error when no regular
    // file stands at the path.
    if (!created && !QFileInfo(path).isFile())
        throw core::Error(QStringLiteral("The protected settings file \"%1\" cannot be created.").arg(path));
    // Must come before the value is written, or others could read it in between.
    if (othersHaveAccess(path) && !QFile::setPermissions(path, ownerOnly))
        throw core::Error(QStringLiteral("The permissions of the protected settings file \"%1\" "
                                         "cannot be set to owner only.")
                              .arg(path));
}

}  // namespace platform

/*
 * Carries out each call on a short-lived QSettings over the one INI file. Names are checked first,
 * then the groups are entered and the load status is checked before a value is returned or
 * changed. Calls that change something then sync and check the status again, because a failed
 * write shows only there. Stored names are encoded, so each lookup goes through storedSpelling to
 * find the spelling in the file.
 */
#include "platform/settings/settings_file.h"

#include "core/error.h"
#include "platform/settings/malformed_files.h"
#include "platform/settings/settings_name.h"

#include <QSettings>

namespace platform {

namespace {

// The stored spelling of a name among those present, ignoring case; a name not
// stored yet takes the caller's spelling.
QString storedSpelling(const QStringList& present, const QString& name)
{
    for (const QString& stored : present) {
        const std::optional<QString> decoded = decodeSettingsName(stored);
        // Names that do not decode belong to someone else and are passed over; of two spellings
        // that differ in case, the first listed wins.
        if (decoded && decoded->compare(name, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return encodeSettingsName(name);
}

// A value typed into the file by hand with a bare comma reads as a list.
QString textOf(const QVariant& stored)
{
    // The value a,b arrives as two strings and is joined to "a,b" again.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(u',');
    return stored.toString();
}

}  // namespace

SettingsFile::SettingsFile(QString path, QString privateGroup)
    : path_(std::move(path)), privateGroup_(std::move(privateGroup))
{
}

std::optional<QString> SettingsFile::read(const QStringList& groups, const QString& key) const
{
    requireNames(groups + QStringList{key});
    QSettings settings(path_, QSettings::IniFormat);
    enterGroups(settings, groups);
    const QVariant stored = settings.value(storedSpelling(settings.childKeys(), key));
    // An unreadable file and a missing key both give an invalid value, so the status must be
    // checked before the key is reported as missing.
    throwOnFailure(settings, Access::Read);
    if (!stored.isValid())
        return std::nullopt;
    return textOf(stored);
}

void SettingsFile::write(const QStringList& groups, const QString& key, const QString& text) const
{
    write(groups, {{key, text}});
}

void SettingsFile::write(const QStringList& groups, const QList<Entry>& entries) const
{
    if (entries.isEmpty())
        return;
    QStringList keys;
    for (const Entry& entry : entries)
        keys.append(entry.key);
    // All names are checked before the file is opened, so one empty name stops the whole batch
    // with nothing written.
    requireNames(groups + keys);
    QSettings settings(path_, QSettings::IniFormat);
    enterGroups(settings, groups);
    // Checked before any change: one left pending would be synced over a
    // file that could not be read.
    throwOnFailure(settings, Access::Read);
    bool changed = false;
    for (const Entry& entry : entries) {
        // Looked up afresh for each entry, so "Zoom" and "zoom" in one batch meet in the same key
        // and the later text wins.
        const QString storedKey = storedSpelling(settings.childKeys(), entry.key);
        const QVariant stored = settings.value(storedKey);
        // Without the validity test, a missing key would equal an empty text and never be created.
        if (stored.isValid() && textOf(stored) == entry.text)
            continue;
        settings.setValue(storedKey, entry.text);
        changed = true;
    }
    if (!changed)
        return;
    // The destructor would write as well, but could not report a failure.
    settings.sync();
    throwOnFailure(settings, Access::Write);
}

void SettingsFile::removeGroup(const QStringList& groups) const
{
    requireNames(groups);
    QSettings settings(path_, QSettings::IniFormat);
    // Stops at the parent, since the last group is removed by name from there; requireNames has
    // made sure that the list has at least one entry.
    enterGroups(settings, groups.first(groups.size() - 1));
    const QString storedGroup = storedSpelling(settings.childGroups(), groups.last());
    throwOnFailure(settings, Access::Read);
    // An empty name would make QSettings remove everything in the parent group, which is why
    // requireNames must refuse it first.
    settings.remove(storedGroup);
    settings.sync();
    throwOnFailure(settings, Access::Write);
}

void SettingsFile::enterGroups(QSettings& settings, const QStringList& groups) const
{
    // Entered as it stands, because encoding would turn its '%' into "%25" and name another group.
    if (!privateGroup_.isEmpty())
        settings.beginGroup(privateGroup_);
    // The lookup sees just the children of the group entered so far, so the groups must be taken
    // in order.
    for (const QString& group : groups)
        settings.beginGroup(storedSpelling(settings.childGroups(), group));
}

void SettingsFile::throwOnFailure(const QSettings& settings, Access access) const
{
    QSettings::Status status = settings.status();
    // The first report is recorded, and a later NoError for the unchanged file is turned back into
    // the same error.
    if (status == QSettings::FormatError)
        rememberMalformed(path_);
    else if (status == QSettings::NoError && isKnownMalformed(path_))
        status = QSettings::FormatError;
    switch (status) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw core::Error(access == Access::Read
                              ? QStringLiteral("The settings file \"%1\" cannot be read.").arg(path_)
                              : QStringLiteral("The settings file \"%1\" cannot be written.").arg(path_));
    case QSettings::FormatError:
        throw core::Error(QStringLiteral("The settings file \"%1\" is not a valid settings file.").arg(path_));
    }
}

void SettingsFile::requireNames(const QStringList& names) const
{
    // Qt compares a null and an empty string as equal, so this finds both.
    if (names.isEmpty() || names.contains(QString()))
        throw core::Error(QStringLiteral("A setting of the file \"%1\" needs a name.").arg(path_));
}

}  // namespace platform

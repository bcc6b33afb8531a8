/*
 * Stores application texts by turning application and section into two nested groups and leaving
 * all file work to SettingsFile. The constructor fixes the group that encloses them, so no call
 * can address a key outside it. Nothing is cached here, and a failure comes straight from
 * SettingsFile.
 */
#include "platform/settings/app_settings.h"

namespace platform {

namespace {

// A bare '%' keeps this group apart from every registry key path, whose stored
// names are encoded.
const QString applicationsGroup = QStringLiteral("%Applications");

}  // namespace

AppSettings::AppSettings(const QString& path)
    : file_(path, applicationsGroup)
{
}

QString AppSettings::get(const QString& application, const QString& section, const QString& key,
                         const QString& defaultText) const
{
    return file_.read({application, section}, key).value_or(defaultText);
}

void AppSettings::save(const QString& application, const QString& section, const QString& key,
                       const QString& text) const
{
    file_.write({application, section}, key, text);
}

void AppSettings::save(const QString& application, const QString& section,
                       const QList<SettingsFile::Entry>& entries) const
{
    file_.write({application, section}, entries);
}

void AppSettings::deleteSection(const QString& application, const QString& section) const
{
    // Names the section as the last group of the path, so the application's other sections stay.
    file_.removeGroup({application, section});
}

}  // namespace platform

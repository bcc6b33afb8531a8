#pragma once

#include "platform/settings/config_paths.h"
#include "platform/settings/settings_file.h"

#include <QString>

namespace platform {

// The per-user store of small application values (window placement, a
// lookup's filters, a viewer's zoom), addressed by application, section and
// key. Any text is a valid name: a lookup names its section by a whole SELECT
// statement. Names match ignoring case. Kept in the user file under a group
// of its own, apart from the current-user registry keys.
class AppSettings {
public:
    explicit AppSettings(const QString& path = userSettingsPath());

    // defaultText when the key is missing; a stored empty text reads as empty.
    QString get(const QString& application, const QString& section, const QString& key,
                const QString& defaultText = {}) const;
    void save(const QString& application, const QString& section, const QString& key,
              const QString& text) const;
    // Several keys of one section at once, the file written once.
    void save(const QString& application, const QString& section,
              const QList<SettingsFile::Entry>& entries) const;
    // Removes the section with all its keys; a missing section is no error.
    void deleteSection(const QString& application, const QString& section) const;

private:
    SettingsFile file_;
};

}  // namespace platform

#pragma once

#include "platform/settings/settings_file.h"

#include <QString>

namespace platform {

// Named secrets of one user (the security store's password, the template and
// branch zip passwords) in a file that only its owner may read. Values are
// never logged, and no error text carries one.
class ProtectedSettings {
public:
    // KESTRIX_PROTECTED_CONFIG, else protected.ini in the user's config folder.
    static QString defaultPath();

    explicit ProtectedSettings(const QString& path = defaultPath());

    // Throws core::Error naming the setting when it is missing or empty, and
    // naming the file when other users may read or change it.
    QString read(const QString& name) const;
    // Whether read() would give a value.
    bool contains(const QString& name) const;
    // Creates the file readable by its owner only, and takes any group or other
    // permission away from an existing one before writing.
    void write(const QString& name, const QString& value) const;

private:
    QString stored(const QString& name) const;
    void makePrivateFile() const;

    SettingsFile file_;
};

}  // namespace platform

#pragma once

#include <QString>

namespace platform {

// One named text value under a hive and a key, in place of the Windows
// registry. The local-machine hive is machine.ini, the current-user hive
// user.ini (see config_paths.h); the key path keeps its backslash form as the
// INI group. Key and value names match ignoring case. Every failure throws
// core::Error from the member called.
class RegistryValue {
public:
    static constexpr int CurrentUser = static_cast<int>(0x80000001u);
    static constexpr int LocalMachine = static_cast<int>(0x80000002u);

    // CurrentUser until set; any other code than the two hives is an error.
    void setRoot(int root);
    // For example "SOFTWARE\Kestrix\Configuration".
    void setKeyPath(const QString& keyPath);
    void setValueName(const QString& valueName);

    // What the hive holds now; the empty text when the value or its key is missing.
    QString value() const;
    // The text that save() writes.
    void setValue(const QString& text);
    // Writes the text last set, creating the key and the value when missing.
    void save();

private:
    QString hivePath() const;

    int root_ = CurrentUser;
    QString keyPath_;
    QString valueName_;
    QString pending_;
};

}  // namespace platform

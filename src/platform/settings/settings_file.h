#pragma once

#include <QString>
#include <QStringList>

#include <QList>

#include <optional>

class QSettings;

namespace platform {

// One INI file of settings, addressed by a path of group names and a key.
// The file is opened afresh for every read and write, so several objects (or
// programs) sharing it never work from a stale copy or drop each other's
// values. Group and key names match ignoring case, as registry names do, and
// keep the spelling they were first written with. Every failure throws
// core::Error naming the file.
class SettingsFile {
public:
    // privateGroup: a top-level group of the caller's own whose stored name no
    // encoded name can equal (one with a bare '%'); empty for none.
    explicit SettingsFile(QString path, QString privateGroup = {});

    struct Entry {
        QString key;
        QString text;
    };

    const QString& path() const { return path_; }

    // Nothing when the key or one of its groups is missing.
    std::optional<QString> read(const QStringList& groups, const QString& key) const;
    // Creates the groups and the key when missing.
    void write(const QStringList& groups, const QString& key, const QString& text) const;
    // Several keys of one group path in one pass over the file; keys whose
    // stored text is already the same are left as they are, and a file with
    // nothing to change is not rewritten.
    void write(const QStringList& groups, const QList<Entry>& entries) const;
    // Removes the last group of the path with everything in it; a missing group
    // is no error.
    void removeGroup(const QStringList& groups) const;

private:
    enum class Access { Read, Write };

    void enterGroups(QSettings& settings, const QStringList& groups) const;
    void throwOnFailure(const QSettings& settings, Access access) const;
    void requireNames(const QStringList& names) const;

    QString path_;
    QString privateGroup_;
};

}  // namespace platform

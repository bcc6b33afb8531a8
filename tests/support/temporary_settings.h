#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <array>

namespace testsupport {

// Points every settings file of the suite (machine, user, protected) at
// files of a test's own for the life of the object, and puts the
// environment back as it was afterwards.
class TemporarySettings {
public:
    // machine.ini, user.ini and protected.ini in `folder`.
    explicit TemporarySettings(const QString& folder)
        : TemporarySettings(QDir(folder).filePath(QStringLiteral("machine.ini")),
                            QDir(folder).filePath(QStringLiteral("user.ini")),
                            QDir(folder).filePath(QStringLiteral("protected.ini")))
    {
    }
    TemporarySettings(const QString& machineFile, const QString& userFile, const QString& protectedFile)
    {
        const std::array<QString, 3> paths{machineFile, userFile, protectedFile};
        for (std::size_t i = 0; i < files_.size(); ++i) {
            File& file = files_[i];
            file.saved = qgetenv(file.variable);
            file.wasSet = qEnvironmentVariableIsSet(file.variable);
            qputenv(file.variable, paths[i].toLocal8Bit());
        }
    }
    ~TemporarySettings()
    {
        for (const File& file : files_) {
            if (file.wasSet)
                qputenv(file.variable, file.saved);
            else
                qunsetenv(file.variable);
        }
    }
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;

private:
    struct File {
        const char* variable;
        QByteArray saved;
        bool wasSet = false;
    };

    std::array<File, 3> files_{{{"KESTRIX_MACHINE_CONFIG", {}},
                                {"KESTRIX_USER_CONFIG", {}},
                                {"KESTRIX_PROTECTED_CONFIG", {}}}};
};

}  // namespace testsupport

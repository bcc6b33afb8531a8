#pragma once

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <array>

namespace testsupport {

// Points every settings file of the suite (machine, user, protected) and
// the user's data folder at files of a test's own for the life of the
// object, and puts the environment back as it was afterwards.
class TemporarySettings {
public:
    // machine.ini, user.ini and protected.ini in `folder`.
    explicit TemporarySettings(const QString& folder)
        : TemporarySettings(QDir(folder).filePath(QStringLiteral("machine.ini")),
                            QDir(folder).filePath(QStringLiteral("user.ini")),
                            QDir(folder).filePath(QStringLiteral("protected.ini")))
    {
    }
    // The data folder is "data" beside the user file.
    TemporarySettings(const QString& machineFile, const QString& userFile, const QString& protectedFile)
    {
        const std::array<QString, 4> paths{machineFile, userFile, protectedFile,
                                           QFileInfo(userFile).dir().filePath(QStringLiteral("data"))};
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

    std::array<File, 4> files_{{{"KESTRIX_MACHINE_CONFIG", {}},
                                {"KESTRIX_USER_CONFIG", {}},
                                {"KESTRIX_PROTECTED_CONFIG", {}},
                                {"KESTRIX_USER_DATA", {}}}};
};

}  // namespace testsupport

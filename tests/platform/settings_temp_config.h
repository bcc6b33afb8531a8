#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>

// Points every settings file of the suite (machine, user, protected) at a
// fresh temporary folder for one test, and puts the environment back after.
class TempConfig : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        for (ConfigFile& file : files_) {
            file.saved = qgetenv(file.variable);
            qputenv(file.variable, path(QLatin1String(file.name)).toLocal8Bit());
        }
    }

    void TearDown() override
    {
        for (const ConfigFile& file : files_) {
            if (file.saved.isNull())
                qunsetenv(file.variable);
            else
                qputenv(file.variable, file.saved);
        }
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString machineFile() const { return path(QLatin1String(files_[0].name)); }
    QString userFile() const { return path(QLatin1String(files_[1].name)); }
    QString protectedFile() const { return path(QLatin1String(files_[2].name)); }

private:
    struct ConfigFile {
        const char* variable;
        const char* name;
        QByteArray saved;
    };

    QTemporaryDir dir_;
    std::array<ConfigFile, 3> files_{{{"KESTRIX_MACHINE_CONFIG", "etc/machine.ini", {}},
                                      {"KESTRIX_USER_CONFIG", "config/user.ini", {}},
                                      {"KESTRIX_PROTECTED_CONFIG", "config/protected.ini", {}}}};
};

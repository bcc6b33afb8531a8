#pragma once

#include "support/temporary_settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

// Points every settings file of the suite (machine, user, protected) at a
// fresh temporary folder for one test, in folders of their own so that the
// settings layer has to make them, and puts the environment back after.
class TempConfig : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        settings_.emplace(machineFile(), userFile(), protectedFile());
    }

    void TearDown() override { settings_.reset(); }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QString machineFile() const { return path(QStringLiteral("etc/machine.ini")); }
    QString userFile() const { return path(QStringLiteral("config/user.ini")); }
    QString protectedFile() const { return path(QStringLiteral("config/protected.ini")); }

private:
    QTemporaryDir dir_;
    std::optional<testsupport::TemporarySettings> settings_;
};

/*
 * Prepares a company database, a temporary settings directory and recorded prompts for each test,
 * and takes the settings down before the database. Derived fixtures reach these through
 * connection(), run, configPath and prompts().
 */
#pragma once

#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/settings/registry_value.h"
#include "support/backend_fixture.h"
#include "support/temporary_settings.h"

#include <QTemporaryDir>

#include <optional>

// A fresh company database on each back end, settings files of its own with
// the reports folder configured, and scripted prompts that record every box.
class SettingsDatabaseTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(configDir_.isValid());
        // The temporary settings must be in place before setMachineValue saves, so that the values
        // land in this test's own files.
        settings_.emplace(configDir_.path());
        setMachineValue(QStringLiteral("Reports"), configDir_.filePath("reports"));
        setMachineValue(QStringLiteral("SharedData"), configDir_.filePath("shared"));
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after SetUp failed; reset then does nothing if the
        // settings were never created.
        settings_.reset();
        CompanyDatabaseTest::TearDown();
    }

    static void setMachineValue(const QString& name, const QString& text)
    {
        platform::RegistryValue value;
        value.setRoot(platform::RegistryValue::LocalMachine);
        value.setKeyPath(QStringLiteral("SOFTWARE\\Kestrix\\Configuration"));
        value.setValueName(name);
        value.setValue(text);
        value.save();
    }

    void run(const QString& sql, const std::vector<db::Value>& values = {})
    {
        db::execute(connection(), sql, values);
    }

    QString configPath(const QString& name) const { return configDir_.filePath(name); }
    platform::ScriptedPrompts& prompts() { return *prompts_; }

private:
    // Members are destroyed in reverse order, so the directory declared first outlives the
    // settings that use its path.
    QTemporaryDir configDir_;
    std::optional<testsupport::TemporarySettings> settings_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

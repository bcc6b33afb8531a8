#pragma once

#include "platform/db/query.h"
#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "platform/settings/registry_value.h"
#include "support/company_database.h"

#include <QTemporaryDir>

// A fresh company database on each back end, settings files of its own with
// the reports folder configured, and scripted prompts that record every box.
class SettingsDatabaseTest : public testsupport::CompanyDatabaseTest {
protected:
    void SetUp() override
    {
        CompanyDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(configDir_.isValid());
        savedMachine_ = qgetenv("KESTRIX_MACHINE_CONFIG");
        savedUser_ = qgetenv("KESTRIX_USER_CONFIG");
        qputenv("KESTRIX_MACHINE_CONFIG", configDir_.filePath("machine.ini").toLocal8Bit());
        qputenv("KESTRIX_USER_CONFIG", configDir_.filePath("user.ini").toLocal8Bit());
        setMachineValue(QStringLiteral("Reports"), configDir_.filePath("reports"));
        setMachineValue(QStringLiteral("SharedData"), configDir_.filePath("shared"));
    }

    void TearDown() override
    {
        restore("KESTRIX_MACHINE_CONFIG", savedMachine_);
        restore("KESTRIX_USER_CONFIG", savedUser_);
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
    static void restore(const char* variable, const QByteArray& saved)
    {
        if (saved.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, saved);
    }

    QTemporaryDir configDir_;
    QByteArray savedMachine_;
    QByteArray savedUser_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

#pragma once

#include "backend_fixture.h"
#include "temporary_settings.h"

#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"

#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace testsupport {

// A fresh company database on each back end; settings files of the test's
// own in a folder of its own, where Reports and SharedData point at folders
// that nothing has made yet; and scripted prompts that record every box.
class SettingsDatabaseTest : public CompanyDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Values under the suite's configuration key.
    static void setMachineValue(const QString& name, const QString& text);
    static void setUserValue(const QString& name, const QString& text);

    // A file or folder in the test's own folder.
    QString path(const QString& name) const { return folder_.filePath(name); }
    QString reportsFolder() const { return path(QStringLiteral("reports")); }
    platform::ScriptedPrompts& prompts() { return *prompts_; }

private:
    QTemporaryDir folder_;
    std::optional<TemporarySettings> settings_;
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

}  // namespace testsupport

#pragma once

#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"
#include "support/temporary_settings.h"

#include <QString>
#include <QTemporaryDir>

namespace shell_test {

// Settings files of a test's own (machine, user, protected) and scripted
// prompts that record every box.
class ShellTestEnvironment {
public:
    ShellTestEnvironment();
    ~ShellTestEnvironment();
    ShellTestEnvironment(const ShellTestEnvironment&) = delete;
    ShellTestEnvironment& operator=(const ShellTestEnvironment&) = delete;

    QString folder() const { return folder_.path(); }
    platform::ScriptedPrompts& prompts() { return *prompts_; }
    // The last message box shown; an empty call, failing the test, when
    // there was none.
    platform::PromptCall lastMessage();

    static void setUserValue(const QString& name, const QString& value);
    static QString userValue(const QString& name);

private:
    QTemporaryDir folder_;
    testsupport::TemporarySettings settings_{folder_.path()};
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

}  // namespace shell_test

/*
 * Runs a print expected to stop and checks the one box it shows.
 */
#include "support/stopped_print.h"

#include <gtest/gtest.h>

namespace testsupport {

void expectStoppedPrint(platform::ScriptedPrompts& prompts, const std::function<QString()>& print,
                        const QString& message, const QString& caption)
{
    prompts.answer(platform::MessageAnswer::Ok);
    // Boxes recorded earlier in the test are not counted.
    const qsizetype before = prompts.calls().size();
    EXPECT_EQ(print(), "no print");
    // Fatal, because back() needs a recorded call.
    ASSERT_EQ(prompts.calls().size(), before + 1);
    EXPECT_EQ(prompts.calls().back().text, message);
    EXPECT_EQ(prompts.calls().back().title, caption);
    EXPECT_EQ(prompts.calls().back().icon, platform::MessageIcon::Critical);
}

}  // namespace testsupport

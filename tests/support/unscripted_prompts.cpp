/*
 * Answers prompts without showing a box: each override reports the call through fail() and returns
 * at once with an empty or closed answer. ADD_FAILURE is non-fatal, so the code under test runs on
 * and one test can report several boxes.
 */
#include "support/unscripted_prompts.h"

#include <gtest/gtest.h>

namespace testing_support {

using platform::MessageAnswer;

namespace {
void fail(const char* kind, const QString& title, const QString& text)
{
    ADD_FAILURE() << "Unscripted " << kind << " \"" << title.toStdString() << "\": " << text.toStdString();
}
}  // namespace

MessageAnswer UnscriptedPrompts::showMessage(const QString& text, const QString& title,
                                             platform::MessageIcon, platform::MessageButtons buttons, int)
{
    fail("message", title, text);
    // Worked out from the buttons alone; the default button passed in plays no part.
    return platform::closedAnswer(buttons);
}

std::optional<QString> UnscriptedPrompts::askText(const QString& prompt, const QString& title, const QString&)
{
    fail("input box", title, prompt);
    // No value, as an empty string could also be a confirmed empty entry.
    return std::nullopt;
}

QString UnscriptedPrompts::askOpenFile(const QString& title, const QString&, const QString&)
{
    fail("open-file dialog", title, {});
    return {};
}

QString UnscriptedPrompts::askSaveFile(const QString& title, const QString&, const QString&)
{
    fail("save-file dialog", title, {});
    return {};
}

QString UnscriptedPrompts::askFolder(const QString& title, const QString&)
{
    fail("folder dialog", title, {});
    return {};
}

}  // namespace testing_support

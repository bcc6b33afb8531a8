#pragma once

#include "platform/prompts/scripted_prompts.h"

#include <QString>

#include <functional>

namespace testsupport {

// A print that one of the dialog's boxes stops: `print` reports "no print",
// and exactly one critical box, titled with the caption, says `message`.
void expectStoppedPrint(platform::ScriptedPrompts& prompts, const std::function<QString()>& print,
                        const QString& message, const QString& caption);

}  // namespace testsupport

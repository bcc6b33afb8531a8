/*
 * Renders a prompt as one line: its kind and title, then its text and initial value where they are
 * not empty. Icon, buttons and filter are left out.
 */
#include "platform/prompts/prompt_call.h"

namespace platform {

namespace {

QString kindName(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Message:
        return QStringLiteral("message box");
    case PromptKind::Input:
        return QStringLiteral("input box");
    case PromptKind::OpenFile:
        return QStringLiteral("open file dialog");
    case PromptKind::SaveFile:
        return QStringLiteral("save file dialog");
    case PromptKind::Folder:
        return QStringLiteral("folder dialog");
    }
    return {};
}

}  // namespace

QString describe(const PromptCall& call)
{
    // Both arguments go in at once, so a "%2" inside a title stays as it is. An input box titled
    // Name with text Who and initial Bob gives: input box "Name": "Who" [Bob].
    QString line = QStringLiteral("%1 \"%2\"").arg(kindName(call.kind), call.title);
    if (!call.text.isEmpty())
        line += QStringLiteral(": \"%1\"").arg(call.text);
    if (!call.initial.isEmpty())
        line += QStringLiteral(" [%1]").arg(call.initial);
    return line;
}

}  // namespace platform

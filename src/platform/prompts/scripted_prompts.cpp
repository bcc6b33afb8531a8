/*
 * Stands in for the user: scripted answers wait in queues, and each prompt takes the next one from
 * the queue for its kind. A call is recorded before its queue is looked at, so calls() also holds
 * the prompts that had no answer. Nothing throws on a mismatch; a test has to look at unexpected()
 * itself.
 */
#include "platform/prompts/scripted_prompts.h"

namespace platform {

ScriptedPrompts& ScriptedPrompts::answer(MessageAnswer answer)
{
    answers_.enqueue(answer);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::enterText(const QString& text)
{
    texts_.enqueue(text);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::cancelInput()
{
    // An empty optional in the queue is a scripted cancel, unlike an empty queue, which askText()
    // reports as unexpected.
    texts_.enqueue(std::nullopt);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::choosePath(const QString& path)
{
    paths_.enqueue(path);
    return *this;
}

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const PromptCall& call : calls_) {
        if (call.kind == PromptKind::Message)
            texts.append(call.text);
    }
    return texts;
}

MessageAnswer ScriptedPrompts::showMessage(const QString& text, const QString& title, MessageIcon icon,
                                           MessageButtons buttons, int defaultButton)
{
    const PromptCall call{.kind = PromptKind::Message, .text = text, .title = title, .icon = icon,
                          .buttons = buttons, .defaultButton = defaultButton};
    calls_.append(call);
    if (answers_.isEmpty()) {
        recordUnexpected(call, QStringLiteral("no answer scripted"));
        return closedAnswer(buttons);
    }
    // Taken off the queue even if the box does not offer it, so later answers keep their places.
    // Yes scripted for an OkCancel box is reported, and the box answers Cancel.
    const MessageAnswer answer = answers_.dequeue();
    if (!answersOf(buttons).contains(answer)) {
        recordUnexpected(call, QStringLiteral("the scripted answer is not one of its buttons"));
        return closedAnswer(buttons);
    }
    return answer;
}

std::optional<QString> ScriptedPrompts::askText(const QString& prompt, const QString& title,
                                                const QString& defaultText)
{
    const PromptCall call{.kind = PromptKind::Input, .text = prompt, .title = title, .initial = defaultText};
    calls_.append(call);
    if (texts_.isEmpty()) {
        recordUnexpected(call, QStringLiteral("no text scripted"));
        return std::nullopt;
    }
    return texts_.dequeue();
}

QString ScriptedPrompts::askOpenFile(const QString& title, const QString& folder, const QString& filter)
{
    return nextPath({.kind = PromptKind::OpenFile, .title = title, .initial = folder, .filter = filter});
}

QString ScriptedPrompts::askSaveFile(const QString& title, const QString& suggested, const QString& filter)
{
    return nextPath({.kind = PromptKind::SaveFile, .title = title, .initial = suggested, .filter = filter});
}

QString ScriptedPrompts::askFolder(const QString& title, const QString& folder)
{
    return nextPath({.kind = PromptKind::Folder, .title = title, .initial = folder});
}

// Open, save and folder dialogs share one queue, so paths have to be scripted in the order the
// dialogs appear, whatever their kind. A scripted empty path returns the same as an empty queue
// but is not reported.
QString ScriptedPrompts::nextPath(const PromptCall& call)
{
    calls_.append(call);
    if (paths_.isEmpty()) {
        recordUnexpected(call, QStringLiteral("no path scripted"));
        return {};
    }
    return paths_.dequeue();
}

void ScriptedPrompts::recordUnexpected(const PromptCall& call, const QString& why)
{
    // Both parts are filled in at once, so a percent sign in a prompt's own text is not taken for
    // a placeholder.
    unexpected_.append(QStringLiteral("%1 (%2)").arg(describe(call), why));
}

}  // namespace platform

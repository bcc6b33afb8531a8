#pragma once

#include "platform/prompts/prompt_call.h"
#include "platform/prompts/prompts.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace platform {

// Prompts for tests: records every call in order and answers from a script,
// one queue per kind of prompt. A prompt the script has no answer for (or a
// scripted answer the box does not offer) is unexpected: it is recorded in
// unexpected() and answered as a closed box would be (Cancel, or Ok, No,
// Abort; nothing for an input box, the empty path for a dialog).
class ScriptedPrompts : public Prompts {
public:
    // The next message box's answer.
    ScriptedPrompts& answer(MessageAnswer answer);
    // The next input box is confirmed with this text.
    ScriptedPrompts& enterText(const QString& text);
    // The next input box is cancelled.
    ScriptedPrompts& cancelInput();
    // The next file or folder dialog chooses this path (empty: cancelled).
    ScriptedPrompts& choosePath(const QString& path);

    const QList<PromptCall>& calls() const { return calls_; }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    // A description of each prompt the script did not foresee.
    const QStringList& unexpected() const { return unexpected_; }

    MessageAnswer showMessage(const QString& text, const QString& title, MessageIcon icon,
                              MessageButtons buttons, int defaultButton) override;
    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    QString askOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString askSaveFile(const QString& title, const QString& suggested, const QString& filter) override;
    QString askFolder(const QString& title, const QString& folder) override;

private:
    QString nextPath(const PromptCall& call);
    void recordUnexpected(const PromptCall& call, const QString& why);

    QQueue<MessageAnswer> answers_;
    QQueue<std::optional<QString>> texts_;
    QQueue<QString> paths_;
    QList<PromptCall> calls_;
    QStringList unexpected_;
};

}  // namespace platform

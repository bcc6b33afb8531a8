#pragma once

#include "platform/prompts/message_options.h"

#include <QString>

#include <memory>
#include <optional>

namespace platform {

// Every message box and modal question of the suite goes through the current
// Prompts, so tests can script the answers and check the exact texts. A
// program installs the real ones, widgets::QtPrompts, at its start; tests
// install a ScriptedPrompts (scoped_prompts.h).
class Prompts {
public:
    virtual ~Prompts() = default;

    // defaultButton: the index, in the order shown, of the button Enter presses.
    virtual MessageAnswer showMessage(const QString& text, const QString& title, MessageIcon icon,
                                      MessageButtons buttons, int defaultButton) = 0;
    // Nothing when the user cancels.
    virtual std::optional<QString> askText(const QString& prompt, const QString& title,
                                           const QString& defaultText) = 0;
    // filter in Qt's form, "Text files (*.txt);;All files (*)". The chosen path,
    // or the empty text when the user cancels.
    virtual QString askOpenFile(const QString& title, const QString& folder, const QString& filter) = 0;
    // suggested: a starting folder or a proposed file path.
    virtual QString askSaveFile(const QString& title, const QString& suggested, const QString& filter) = 0;
    virtual QString askFolder(const QString& title, const QString& folder) = 0;

    // The current prompts; throws core::Error while none are installed.
    static Prompts& instance();
    // Makes prompts the current ones and hands back the previous (null when
    // none was installed), so a caller can put them back.
    static std::unique_ptr<Prompts> install(std::unique_ptr<Prompts> prompts);

    static MessageAnswer message(const QString& text, const QString& title = {},
                                 MessageIcon icon = MessageIcon::None,
                                 MessageButtons buttons = MessageButtons::Ok, int defaultButton = 0);
    static std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                           const QString& defaultText = {});
    static QString openFile(const QString& title, const QString& folder, const QString& filter);
    static QString saveFile(const QString& title, const QString& suggested, const QString& filter);
    static QString chooseFolder(const QString& title, const QString& folder);
};

}  // namespace platform

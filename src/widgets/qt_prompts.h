#pragma once

#include "platform/prompts/prompts.h"

namespace widgets {

// The prompts a user sees: Qt's message box, input dialog and file dialogs,
// parented to the active window. A program installs them at its start
// (platform::Prompts::install). Message box buttons keep the order and
// labels of the Windows boxes whatever the desktop's own button order.
class QtPrompts : public platform::Prompts {
public:
    platform::MessageAnswer showMessage(const QString& text, const QString& title, platform::MessageIcon icon,
                              platform::MessageButtons buttons, int defaultButton) override;
    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    QString askOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString askSaveFile(const QString& title, const QString& suggested, const QString& filter) override;
    QString askFolder(const QString& title, const QString& folder) override;
};

}  // namespace widgets

#pragma once

#include "platform/prompts/prompts.h"

namespace platform {

// The prompts a user sees: Qt's message box, input dialog and file dialogs,
// parented to the active window. Message box buttons keep the order and
// labels of the Windows boxes whatever the desktop's own button order.
class QtPrompts : public Prompts {
public:
    MessageAnswer showMessage(const QString& text, const QString& title, MessageIcon icon,
                              MessageButtons buttons, int defaultButton) override;
    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    QString askOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString askSaveFile(const QString& title, const QString& suggested, const QString& filter) override;
    QString askFolder(const QString& title, const QString& folder) override;
};

}  // namespace platform

#pragma once

#include "platform/prompts/prompts.h"

namespace testing_support {

// The prompts every test starts with: any box a test did not script is a
// failure of that test (instead of a modal box that hangs the run), answered
// as a closed box would be.
class UnscriptedPrompts : public platform::Prompts {
public:
    platform::MessageAnswer showMessage(const QString& text, const QString& title,
                                        platform::MessageIcon icon, platform::MessageButtons buttons,
                                        int defaultButton) override;
    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    QString askOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString askSaveFile(const QString& title, const QString& suggested, const QString& filter) override;
    QString askFolder(const QString& title, const QString& folder) override;
};

}  // namespace testing_support

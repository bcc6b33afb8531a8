/*
 * Puts a failure's description into the shell's common critical message box.
 */
#include "shell/error_message.h"

#include "platform/prompts/prompts.h"

namespace shell {

void showError(const QString& description)
{
    platform::Prompts::message(description, QStringLiteral("Error"), platform::MessageIcon::Critical);
}

}  // namespace shell

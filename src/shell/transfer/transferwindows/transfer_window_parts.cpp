/*
 * Holds the settings side of the transfer windows: the remembered file path and the protected
 * password. Storing and reading a path must use the same program title, section and key, or the
 * saved path is not found again.
 */
#include "shell/transfer/transferwindows/transfer_window_parts.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "platform/protected_settings/protected_settings.h"
#include "platform/settings/app_settings.h"
#include "platform/settings/user_data_folder.h"
#include "shell/program_title.h"
#include "shell/transfer/transferdb/transfer_tables.h"

#include <QDir>

namespace shell::transfer {

QString storedTransferPath(const QString& key)
{
    return platform::AppSettings().get(programTitle(), QStringLiteral("Settings"), key,
                                       QDir(platform::userDataFolder()).filePath(QStringLiteral("Send.zip")));
}

void storeTransferPath(const QString& key, const QString& path)
{
    platform::AppSettings().save(programTitle(), QStringLiteral("Settings"), key, path);
}

QString transferFileFilter()
{
    return QStringLiteral("Transfer Files (*.zip);;All Files (*.*)");
}

// Turns a core::Error into a message box and an empty result, so the caller just has to stop;
// other exceptions pass through.
std::optional<QString> transferPassword(const QString& title)
{
    try {
        return platform::ProtectedSettings().read(kTransferPasswordSetting);
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), title, platform::MessageIcon::Critical);
        return std::nullopt;
    }
}

}  // namespace shell::transfer

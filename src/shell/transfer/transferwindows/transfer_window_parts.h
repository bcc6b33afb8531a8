#pragma once

#include <QString>

#include <optional>

namespace shell::transfer {

// The path a transfer window keeps under `key` ("ExportFile", "ImportFile")
// of section "Settings": the user's data folder followed by "Send.zip"
// until one is stored.
QString storedTransferPath(const QString& key);
void storeTransferPath(const QString& key, const QString& path);

// The filter of the transfer windows' file dialogs.
QString transferFileFilter();

// The protected transfer password; when it is missing, a critical box with
// `title` says so and nothing comes back.
std::optional<QString> transferPassword(const QString& title);

}  // namespace shell::transfer

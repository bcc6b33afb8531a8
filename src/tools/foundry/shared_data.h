#pragma once

#include "security/secret_seal.h"

#include <QString>

#include <optional>

namespace foundry {

// The security store's connection string, from the machine value
// SharedData; nothing, having said "Invalid database configuration registry
// key.", when the value is empty.
std::optional<QString> storeConnectionString();

// The seal of profile secrets (the protected store password); throws
// core::Error naming the setting when it is missing.
security::SecretSeal storeSeal();

}  // namespace foundry

/*
 * Runs the start-up checks in a fixed order, each needing the one before: security set-up, login,
 * the user's right to copy, and last the reading of the company list.
 */
#include "tools/duplex/copy_login.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "security/secret_seal.h"
#include "security/security.h"
#include "tools/duplex/permitted_users.h"

namespace duplex {

std::optional<std::vector<CompanyEntry>> logInToCopy(security::Security& security)
{
    security.init();
    if (!security.initSucceeded())
        return std::nullopt;
    security.login();
    if (!security.loginSucceed())
        return std::nullopt;
    if (!mayCopyVouchers(security.user())) {
        platform::Prompts::message(noRightsMessage, QStringLiteral("Copy"), platform::MessageIcon::Exclamation);
        return std::nullopt;
    }
    try {
        return storeCompanies(security.securityConnectionString(), security.storeSeal());
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Init Error"), platform::MessageIcon::Critical);
        // An empty list, unlike nullopt, lets main go on and open the window, with no company to
        // choose.
        return std::vector<CompanyEntry>{};
    }
}

}  // namespace duplex

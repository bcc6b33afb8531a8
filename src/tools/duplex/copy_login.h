#pragma once

#include "tools/duplex/company_list.h"

#include <optional>

namespace security {
class Security;
}

namespace duplex {

// The program's start before its window: the login, the permitted-user
// check and the store's companies. Nothing when the login fails or the
// user may not copy (told "You dont have sufficient rights to run this
// application."), so the program ends; an unreadable store is told and
// gives no companies.
std::optional<std::vector<CompanyEntry>> logInToCopy(security::Security& security);

}  // namespace duplex

#pragma once

#include <cstdint>

namespace shell {

class CompanySession;

// The database id of the open company, as database::getDbId reads it,
// opening the company connection when closed; 0 when no company can be
// opened. No failure reaches the caller.
std::int32_t companyDbId(CompanySession& session);

}  // namespace shell

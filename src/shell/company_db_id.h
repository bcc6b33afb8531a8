#pragma once

#include <cstdint>

namespace shell {

class CompanySession;

// The database id of the open company (GLSetup.DbID of its one row), opening
// the company connection when closed. 0 without a row, with a null id, or
// when nothing can be read; no failure reaches the caller.
std::int32_t companyDbId(CompanySession& session);

}  // namespace shell

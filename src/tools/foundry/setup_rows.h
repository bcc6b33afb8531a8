#pragma once

#include <QDate>
#include <cstdint>

namespace db {
class Connection;
}

namespace foundry {

struct CompanyProfileFields;
struct CompanySetup;

// The first rows of GLSetup, IcSetup, PSOPT, TXSALE and ICLoc, each the
// table's first row (TXSALE by class, ICLoc by location) or a new one, in
// the caller's transaction. Every row carries `dbId`. Throws core::Error
// for a location id that is no location number.
void writeSetupRows(db::Connection& company, const CompanyProfileFields& profile,
                    const CompanySetup& setup, std::int32_t dbId, const QDate& today);

}  // namespace foundry

#pragma once

#include "security/secret_seal.h"
#include "tools/foundry/company_fields.h"

#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace foundry {

// What the wizard does without its window: the administrator check, the
// page-1 checks, and Finish (the first set-up rows, then the profile).
class CompanyCreation {
public:
    CompanyCreation(QString storeConnectionString, security::SecretSeal seal);

    enum class AdminCheck { Accepted, NoAdmin, WrongPassword };
    // The store's "ADMIN" (any case) and the typed password; throws
    // core::Error for a store that cannot be read.
    AdminCheck checkAdminLogin(const QString& typedPassword) const;

    // "Incomplete configuration." when a field the profile needs is empty,
    // the Database ID included; the empty text otherwise.
    static QString incompleteMessage(const CompanyProfileFields& profile);
    static QString companyConnectionString(const CompanyProfileFields& profile);

    // The database id the company keeps: its GLSetup's non-zero DbID, or a
    // new one that no reachable company of the store uses.
    std::int32_t companyDbId(db::Connection& company) const;

    // Writes the set-up rows in one transaction on `company`, then the
    // profile (an existing one of that id, in any case, is replaced).
    // Throws core::Error with the failing writer's message; nothing of the
    // rows stays after a failure.
    void finish(db::Connection& company, const CompanyProfileFields& profile, const CompanySetup& setup) const;

private:
    bool usedByReachableCompany(std::int32_t dbId) const;

    QString storeConnectionString_;
    security::SecretSeal seal_;
};

}  // namespace foundry

/*
 * Pairs the description of each profile in the security store with its connection string; a
 * profile whose string is not available stays in the list with an empty one.
 */
#include "tools/duplex/company_list.h"

#include "security/secret_seal.h"
#include "security/security_store.h"

namespace duplex {

std::vector<CompanyEntry> storeCompanies(const QString& storeConnectionString, const security::SecretSeal& seal)
{
    security::SecurityStore store(storeConnectionString);
    std::vector<CompanyEntry> companies;
    for (const auto& heading : store.profileHeadings())
        companies.push_back({heading.description,
                             store.profileConnectionString(heading.databaseId, seal).value_or(QString())});
    return companies;
}

}  // namespace duplex

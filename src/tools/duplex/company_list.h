#pragma once

#include <QString>

#include <vector>

namespace security {
class SecretSeal;
}

namespace duplex {

struct CompanyEntry {
    QString description;
    QString connectionString;
};

// The store's profiles in table order, with their connection strings.
// Throws core::Error when the store cannot be read.
std::vector<CompanyEntry> storeCompanies(const QString& storeConnectionString, const security::SecretSeal& seal);

}  // namespace duplex

#pragma once

#include "database/collection_customer.h"
#include "pos/receipts/surcharge.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

// What a collection type at a customer's location gives a receipt: the
// customer control account, the hire flag and the surcharge rates.
struct CollectionSettings {
    QString accountId;
    bool hireSale = false;
    SurchargeRates rates;

    // A control account is named, not left in its empty form.
    bool hasAccount() const { return database::isConfiguredAccount(accountId.trimmed()); }
};

// Nothing when the type is not set up at the location. Throws when the
// read fails.
std::optional<CollectionSettings> readCollectionSettings(db::Connection& connection, std::int64_t location,
                                                         const QString& typeId);

}  // namespace pos

#pragma once

#include "core/error.h"
#include "pos/receipts/collection_settings.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

// What a receipt's transaction type gives at the customer's location, read
// step by step; a read that fails stops the check there, except the
// account's, which only leaves the customer box closed.
struct ReceiptTypeCheck {
    // How far the check came, in the order it runs.
    enum class Outcome { TypeUnread, TypeNotFound, SettingsUnread, NotCollected, Passed };

    Outcome outcome = Outcome::TypeUnread;
    QString description;  // the type's, or "Type not found."
    std::optional<CollectionSettings> settings;
    QString refusal;  // the type is not set up at the location
    bool subLedger = false;  // the control account keeps sub-ledgers
    std::optional<core::Error> failure;  // a read that failed, to be shown

    bool typeRead() const { return outcome != Outcome::TypeUnread; }
    bool settingsRead() const { return outcome == Outcome::NotCollected || outcome == Outcome::Passed; }
};

ReceiptTypeCheck checkReceiptType(db::Connection& connection, std::int64_t customerLocation, const QString& typeId);

// The customer a receipt names under the type's control account.
struct ReceiptCustomerCheck {
    std::optional<QString> name;
    QString refusal;  // the customer is not there
    std::optional<core::Error> failure;  // the read failed, to be shown
};

ReceiptCustomerCheck checkReceiptCustomer(db::Connection& connection, const QString& accountId,
                                          std::int64_t customerId);

}  // namespace pos

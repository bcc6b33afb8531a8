#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace database {

// What a receipt's temporary slip prints of it.
struct PaymentReceiptRow {
    std::int64_t recId = 0;
    QDate docDate;
    std::int64_t custId = 0;
    core::Decimal totalAmt;
    // The customer's name under his collection type's customer account;
    // nothing when the type or his sub-ledger entry is missing.
    std::optional<QString> subAccName;
};

// The receipt (location, number) of the transaction type given; nothing
// when there is no such receipt, which the slip takes as a failure.
std::optional<PaymentReceiptRow> spPaymentReceipt(db::Connection& connection, std::int64_t location,
                                                  std::int64_t recId, const QString& typeId);

}  // namespace database

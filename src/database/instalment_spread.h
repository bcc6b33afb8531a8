#pragma once

#include "core/decimal.h"

#include <QDate>

#include <cstdint>
#include <optional>
#include <vector>

namespace database {

// A receipt of the customer under one type, in the order of date and number.
struct SpreadReceipt {
    std::int64_t recId = 0;
    QDate date;
    core::Decimal credit;  // what posting credits him for it
};

// An instalment of his running plans of that type as stored, in the order
// of due date, plan and instalment number.
struct StoredInstalment {
    std::int64_t location = 0;
    std::int64_t planNo = 0;
    std::int64_t insNo = 0;
    core::Decimal amount;
    std::optional<core::Decimal> received;  // NULL is written once as 0
    std::optional<std::int64_t> recId;
    QDate redDate;
};

// What an instalment is to hold.
struct InstalmentChange {
    std::int64_t location = 0;
    std::int64_t planNo = 0;
    std::int64_t insNo = 0;
    core::Decimal received;
    std::optional<std::int64_t> recId;
    QDate redDate;
};

// The spread of one customer's payments under one type: what he has paid
// of his plans, what they carry less his balance, at least 0, goes over the
// instalments in their order, each up to its amount, the rest on the last.
// RecID and RedDate name the latest receipt whose money reached the
// instalment, the receipts' money paying first what the plans do not carry;
// empty where nothing was received. Returns the instalments that change.
std::vector<InstalmentChange> spreadPayments(const std::vector<StoredInstalment>& instalments,
                                             const std::vector<SpreadReceipt>& receipts, core::Decimal carried,
                                             core::Decimal balance);

}  // namespace database

#pragma once

#include "common/report_wrapper/vreport.h"
#include "core/decimal.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

// What a payment slip prints of one receipt beside the receipt itself: the
// customer's balance, the totals of his instalment plans and every line
// of his sales (returns with their negative quantities), his being the
// location, type and number the receipt stores.
struct PaymentSlipValues {
    std::int64_t locId = 0;
    std::int64_t recId = 0;
    core::Decimal balance;
    core::Decimal billAmt;  // bill and hire amounts of every plan
    core::Decimal advance;
    QStringList items;
    QStringList quantities;

    // The seven slip parameters in the order the files take them, the
    // balance and the totals as numbers.
    common::VReport::Entries parameters() const;
};

// Nothing when the location holds no such receipt. Throws when a read fails.
std::optional<PaymentSlipValues> readPaymentSlipValues(db::Connection& connection, std::int64_t locId,
                                                       std::int64_t recId);

}  // namespace pos

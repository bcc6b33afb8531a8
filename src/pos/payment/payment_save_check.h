#pragma once

#include "core/decimal.h"

#include <QString>

#include <optional>

namespace pos {

// The amounts the payment dialog's Save weighs, as its boxes show them.
struct PaymentCheckAmounts {
    core::Decimal least;
    core::Decimal most;
    core::Decimal total;
    core::Decimal cashReceivable;
    core::Decimal cashReceived;
};

inline const QString kPaymentSaveTitle = QStringLiteral("Payment Received");

// A positive most: the total lies between the least and the most, and the
// cash handed over covers the cash lines; a negative most (a return): the
// total is the least exactly; a most of 0: anything goes.
std::optional<QString> paymentSaveRefusal(const PaymentCheckAmounts& amounts);

}  // namespace pos

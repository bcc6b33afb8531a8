#pragma once

#include "core/decimal.h"
#include "pos/payment/payment_lines.h"
#include "pos/receipts/principal_share.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace pos {

// A payment receipt as the screen holds it.
struct ReceiptDocument {
    std::int64_t locId = 0;
    std::int64_t recId = 0;  // 0 for a new receipt
    QDate docDate;
    std::int64_t custLocId = 0;
    QString typeId;
    std::int64_t custId = 0;
    std::int64_t docNo = 0;  // the sale it pays, 0 for none
    core::Decimal dueAmt;
    core::Decimal surcharge;
    core::Decimal serviceCharges;
    core::Decimal discount;
    core::Decimal deferred;
    std::optional<QDate> deferredUntil;
    bool postDated = false;
    PrincipalShare share;
    PaymentLines lines{PaymentLinesOptions::receiptGrid()};

    // The sum of the lines.
    core::Decimal received() const;
    // The sum of the cash lines.
    core::Decimal cashReceivable() const;
};

}  // namespace pos

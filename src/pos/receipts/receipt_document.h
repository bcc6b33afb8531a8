#pragma once

#include "core/decimal.h"
#include "pos/receipts/principal_share.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace pos {

// One payment line: mode, cheque or approval number, cheque date, amount.
struct ReceiptPaymentLine {
    int payModeId = 0;
    QString modeName;
    QString reference;
    QDate chequeDate;  // invalid: none
    core::Decimal amount;
    int modeType = -1;  // 0 cash, 1 card, 2 cheque, -1 not a mode of the location
};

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
    std::vector<ReceiptPaymentLine> lines;

    // The sum of the lines.
    core::Decimal received() const;
    // The sum of the cash lines.
    core::Decimal cashReceivable() const;
};

}  // namespace pos

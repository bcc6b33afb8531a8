#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace pos {

// One way a location takes money (PSRECTYP).
struct PaymentMode {
    std::int64_t locId = 0;
    std::int64_t payModeId = 0;
    QString description;
    QString accountId;
    std::int64_t subAccId = 0;  // 0 when the account has no sub ledger
    int modeType = 0;           // the index into paymentModeTypes()
};

// "Cash", "Credit Card", "Cheque".
const QStringList& paymentModeTypes();

// The warning that keeps a payment mode from being saved, or empty.
QString paymentModeRefusal(const PaymentMode& mode, bool needsSubAccount);

}  // namespace pos

#pragma once

#include "support/builders/table_row.h"

#include <QString>

namespace testsupport {

// A payment mode of a location (PSRECTYP); ModeType 0 cash, 1 credit card,
// 2 cheque. The account columns stay NULL unless named.
class PaymentMode : public RowBuilder<PaymentMode> {
public:
    PaymentMode(int locId, int payModeId, int modeType);

    PaymentMode& description(const QString& text);
    PaymentMode& account(const QString& accountId, int subAccId = 0);
};

void addPaymentMode(db::Connection& connection, int locId, int payModeId, const QString& description, int modeType);

}  // namespace testsupport

/*
 * Runs a chain of comparisons and returns the text of the first one that fails, or nullopt when
 * the payment may be saved.
 */
#include "pos/payment/payment_save_check.h"

namespace pos {

std::optional<QString> paymentSaveRefusal(const PaymentCheckAmounts& amounts)
{
    const core::Decimal zero;
    const QString lessCash = QStringLiteral("You are receiving less can than cash receivable.");
    if (amounts.most > zero) {
        // With least 90 and most 100, a total of 80 is refused here and 110 by the next test.
        if (amounts.least > amounts.total)
            return QStringLiteral("You are receiving less amount than total amount to be received.");
        if (amounts.most < amounts.total)
            return QStringLiteral("You are receiving more amount than total amount to be received.");
        if (amounts.cashReceived < amounts.cashReceivable)
            return lessCash;
    } else if (amounts.most < zero && amounts.total != amounts.least) {
        return lessCash;
    }
    return std::nullopt;
}

}  // namespace pos

/*
 * Finds the first reason why a payment line may not be committed. The mode and the post-dated
 * cheque date are checked first, then the receipt's own rules if the options ask for them, and the
 * amount last.
 */
#include "pos/payment/payment_line_check.h"

namespace pos {

namespace {

PaymentLineRefusal paymentRowRefusal(const char* message)
{
    return {QString::fromUtf8(message), QStringLiteral("Payment Receipt"), false};
}

std::optional<PaymentLineRefusal> receiptRowRefusal(const PaymentLine& line, const PaymentLineContext& context)
{
    // The cheque day is valid here, since paymentLineRefusal has already refused a post-dated line
    // without one. Equal dates pass.
    if (context.postDated && context.documentDate > line.chequeDay())
        return paymentRowRefusal("Cheque date must be greater than or equal to document date.");
    if (context.postDated && line.modeType != payment_mode_type::Cheque)
        return paymentRowRefusal("Invalid MOP. Only cheques can be accepted.");
    // Credit card (1) and cheque (2) need a number; cash (0) does not.
    if (line.modeType > 0 && line.number.isEmpty())
        return paymentRowRefusal("Cheque/approval number must be entered.");
    // Catches lines that are not post-dated, where a date is optional but must be real once typed.
    if (line.hasChequeDate() && !line.chequeDay().isValid())
        return PaymentLineRefusal{QStringLiteral("Invalid post dated cheque date."), context.hostCaption, true};
    return std::nullopt;
}

}  // namespace

std::optional<PaymentLineRefusal> paymentLineRefusal(const PaymentLine& line, const PaymentLineContext& context,
                                                     const PaymentLinesOptions& options)
{
    if (line.modeDescription.isEmpty())
        return paymentRowRefusal("Payment Mode can't be blank.");
    if (context.postDated && !line.chequeDay().isValid())
        return paymentRowRefusal("Date must be entered when Post dated cheque selected.");
    if (options.receiptRowChecks) {
        if (auto refusal = receiptRowRefusal(line, context))
            return refusal;
    }
    if (line.amount.isZero())
        return paymentRowRefusal("Invalid amount entered.");
    return std::nullopt;
}

}  // namespace pos

#pragma once

#include "pos/payment/payment_lines.h"

#include <QDate>
#include <QString>

#include <optional>

namespace pos {

// What the row check needs beyond the line.
struct PaymentLineContext {
    bool postDated = false;
    QDate documentDate;     // the receipt date, for post-dated cheques
    QString hostCaption;    // the title of the malformed date message
};

// The first check a line fails, as the grid shows it.
struct PaymentLineRefusal {
    QString message;
    QString title;
    // The malformed cheque date is emptied when the refusal is shown.
    bool clearChequeDate = false;
};

// Nothing when the line may be committed. Negative amounts are accepted.
std::optional<PaymentLineRefusal> paymentLineRefusal(const PaymentLine& line, const PaymentLineContext& context,
                                                     const PaymentLinesOptions& options);

}  // namespace pos

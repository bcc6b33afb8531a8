#include "pos/receipts/receipt_document.h"

namespace pos {

core::Decimal ReceiptDocument::received() const
{
    core::Decimal sum;
    for (const ReceiptPaymentLine& line : lines)
        sum += line.amount;
    return sum;
}

core::Decimal ReceiptDocument::cashReceivable() const
{
    core::Decimal sum;
    for (const ReceiptPaymentLine& line : lines)
        if (line.modeType == 0)
            sum += line.amount;
    return sum;
}

}  // namespace pos

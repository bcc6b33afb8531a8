#include "pos/receipts/receipt_document.h"

namespace pos {

core::Decimal ReceiptDocument::received() const
{
    return lines.totals().total;
}

core::Decimal ReceiptDocument::cashReceivable() const
{
    return lines.totals().cashReceivable;
}

}  // namespace pos

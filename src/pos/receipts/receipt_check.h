#pragma once

#include "core/decimal.h"

#include <QString>

#include <optional>

namespace pos {

struct ReceiptDocument;
struct ReceiptTotals;

// Where a refused receipt sends the focus.
enum class ReceiptField { None, CustomerLocation, TransactionType, Customer };

struct ReceiptCheck {
    bool passed = false;
    ReceiptField focus = ReceiptField::None;
};

// The checks of a receipt's own values before it is saved, in order (the
// customer location, the type, the customer, an amount): the first that
// fails, with where the focus goes; nothing when all pass.
struct ReceiptEntryRefusal {
    QString message;
    ReceiptField focus = ReceiptField::None;
};
std::optional<ReceiptEntryRefusal> receiptEntryRefusal(const ReceiptDocument& receipt);
// A negative amount without the right to refund.
std::optional<ReceiptEntryRefusal> refundRefusal(const ReceiptDocument& receipt, bool allowRefund);

// The checks before a receipt is saved, in order; the first that fails
// shows its message (exclamation icon, `title`) and refuses. A received
// amount above the maximum asks whether it is a prepayment.
ReceiptCheck checkReceipt(const ReceiptDocument& receipt, const ReceiptTotals& totals, bool hireSale,
                          bool allowRefund, const QString& title);

// The cashier's checks before completing: the status chosen and the cash
// handed over against the cash lines.
bool checkCompletion(bool completedChosen, core::Decimal cashReceivable, core::Decimal cashReceived,
                     const QString& title);

}  // namespace pos

#pragma once

#include "core/decimal.h"
#include "pos/payment/payment_lines.h"
#include "pos/sales/sale_document.h"

#include <QString>

namespace pos {

// What the payment dialog handed back.
struct SalePayment {
    core::Decimal amountReceived;
    bool postDated = false;
    PaymentLines lines;
};

// One save: the sale as the screen holds it (its remarks among it), whether
// it is an edited one (choices.docNo names it), and what the location and
// the user add.
struct SaleSaveRequest {
    const SaleDocument* document = nullptr;
    SalePayment payment;
    bool editing = false;
    // The location completes its own receipts (ICLOC.SURec).
    bool singleUserReceipt = false;
    QString user;
    // The user holds the right to enter sale returns ("PSSLRTAL").
    bool saleReturnRight = false;
};

// The least and the most the payment dialog may take for the sale.
struct PaymentBounds {
    core::Decimal least;
    core::Decimal most;
};
PaymentBounds paymentBounds(const SaleDocument& document, core::Decimal serviceCharges);

}  // namespace pos

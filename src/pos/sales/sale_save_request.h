#pragma once

#include "core/decimal.h"
#include "pos/payment/payment_lines.h"
#include "pos/sales/sale_document.h"

#include <QDate>
#include <QString>

#include <optional>

namespace pos {

// The header boxes a sale stores beside its document.
struct SaleHeaderTexts {
    QString narration;
    QString ogp;
    QString narr1;
    QString invoiceNo;
    QDate invoiceDate;
    bool paid = false;
    bool partialPaid = false;
    core::Decimal serviceCharges;
    // The hire sale a hire-sale return takes back (its sale-return number);
    // nothing for every other sale.
    std::optional<int> returnedSaleNo;
};

// What the payment dialog handed back.
struct SalePayment {
    core::Decimal amountReceived;
    bool postDated = false;
    PaymentLines lines;
};

// One save: the sale as the screen holds it, whether it is an edited one
// (choices.docNo names it), and what the location and the user add.
struct SaleSaveRequest {
    const SaleDocument* document = nullptr;
    SaleHeaderTexts texts;
    SalePayment payment;
    bool editing = false;
    // The location completes its own receipts (ICLOC.SURec).
    bool singleUserReceipt = false;
    QString user;
};

// The least and the most the payment dialog may take for the sale.
struct PaymentBounds {
    core::Decimal least;
    core::Decimal most;
};
PaymentBounds paymentBounds(const SaleDocument& document, core::Decimal serviceCharges);

}  // namespace pos

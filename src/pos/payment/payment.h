#pragma once

#include "core/decimal.h"
#include "pos/payment/payment_lines.h"

namespace db {
class Connection;
}

namespace pos {

// The values one sale save passes to the payment dialog and takes back.
// A fresh object for every save.
struct Payment {
    // In: the screen's connection (the dialog opens its own from it), the
    // sale, whether it is stored already, and the least and most to take.
    db::Connection* connection = nullptr;
    int saleLocId = 0;
    int saleDocNo = 0;
    bool editing = false;
    core::Decimal minReceivable;
    core::Decimal maxReceivable;
    // Out, once Save was accepted.
    core::Decimal amountReceived;
    bool postDated = false;
    PaymentLines payModes{PaymentLinesOptions::saleDialog()};
    bool saved = false;

    // Shows the dialog modally with no owner window; returns once it closed.
    void showDialog();
};

}  // namespace pos

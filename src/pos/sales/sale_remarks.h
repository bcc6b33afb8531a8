#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

namespace pos {

// The header values of a sale that nothing is computed from.
struct SaleRemarks {
    QString narration;
    QString ogpNo;
    QString invoiceNo;
    QDate invoiceDate;
    QString optionalNarration;
    bool paid = false;
    bool partialPaid = false;
    // The sold hire sale a return takes back; 0 for none.
    int returnOfDocNo = 0;
    // A hire sale's service charges, typed on its instalment tab.
    core::Decimal serviceCharges;
};

}  // namespace pos

#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace pos {

// The sale screen's slip, as its boxes show it when the sale is saved.
struct SaleSlipRequest {
    std::int64_t receiptId = 0;
    core::Decimal amountReceived;
    QString locationText;
    QString customerIdText;
    QString customerName;
    QDate saleDate;
};

// Both print only when the user's "SlipPrinter" is 1, to "SalePrinter".
// Every failure is told in a message and ends the slip; the caller's save
// has been committed before and stands.

// Reads the stored receipt back first: a receipt missing at the sale's
// location, or of another customer, prints nothing.
void printSaleSlip(db::Connection& connection, const SaleSlipRequest& request, const QString& hostCaption);

// Prints only stored values of the receipt (location, number, type).
void printReceiptSlip(db::Connection& connection, std::int64_t location, std::int64_t receiptId,
                      const QString& typeId, const QString& hostCaption);

}  // namespace pos

#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace pos {

// A payment to a customer's account: a credit from any book but sales.
struct CustomerPayment {
    QDate date;
    core::Decimal amount;
};

// What the order shows of its customer's account.
struct CustomerLedger {
    // The sum of the customer's voucher lines, debits positive.
    core::Decimal balance;
    // The five newest payments, newest first.
    std::vector<CustomerPayment> payments;
};

CustomerLedger readCustomerLedger(db::Connection& connection, const QString& controlAccount, int customerId);

}  // namespace pos

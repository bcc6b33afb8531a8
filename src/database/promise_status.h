#pragma once

#include <QDate>

namespace db {
class Connection;
}

namespace database {

// Rewrites PSCUSPS in one transaction, one row per promise of PSCUSP:
// PaidAmt the TotalAmt of the customer's completed receipts (PSPYRECH,
// Status 1) dated from the promise's docdate to its PromDate; Status 1
// kept (something paid), 2 broken (PromDate before `today`, nothing paid),
// 0 pending. Safe to run again at any time.
void sp_PromiseStatus(db::Connection& connection, QDate today = QDate::currentDate());

}  // namespace database

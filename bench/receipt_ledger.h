#pragma once

#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace bench {

// A stock ledger of receipts at location 1 inside the caller's
// transaction: `items` items named by `itemCode` (Pcs), and `lines`
// receipt lines of 10 at 5 each, 50 to a receipt over a year of days.
void fillReceiptLedger(db::Connection& connection, int lines, int items, const std::function<QString(int)>& itemCode);

}  // namespace bench

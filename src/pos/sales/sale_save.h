#pragma once

#include "pos/sales/sale_save_request.h"

#include <QString>

#include <cstdint>

namespace costing {
class ItemCost;
}
namespace db {
class Connection;
class SavingConnection;
}

namespace pos {

struct SaleSaveResult {
    // False only when the edited sale is no longer there: nothing is written.
    bool saved = false;
    std::int64_t docNo = 0;
    std::int64_t recId = 0;  // 0 when nothing was received
};

// "Document No. 12 has successfully saved." and, after a carriage return,
// the receipt's number when one was written.
QString saleSavedMessage(const SaleSaveResult& result);

// Writes the sale on the kept connection of `saving`, in one transaction: the
// header under the location's next number (or rewritten in place, its old
// voucher deleted), the lines of non-zero quantity at their cost (their
// stock checked once the number is taken, under the location's issue lock), the
// receipt of the money taken in place of the old one, the plan of a hire
// sale, and ClearInstallments so that what the customer paid stays spread
// over his instalments. Any failure rolls all of it back and throws
// core::Error and drops the kept connection; running the save again starts
// it afresh. The slip is the caller's, once this has returned.
SaleSaveResult saveSale(db::SavingConnection& saving, costing::ItemCost& itemCost, const SaleSaveRequest& request);
// As above, on a connection of its own for this save alone.
SaleSaveResult saveSale(db::Connection& screen, costing::ItemCost& itemCost, const SaleSaveRequest& request);

}  // namespace pos

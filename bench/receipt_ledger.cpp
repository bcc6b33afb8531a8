/*
 * Fills the item and receipt tables through batch inserts that end with the function, leaves the
 * commit to the caller, and drops any remainder of lines below a whole receipt.
 */
#include "receipt_ledger.h"

#include "batch_insert.h"

#include <QDate>

namespace bench {

void fillReceiptLedger(db::Connection& connection, int lines, int items, const std::function<QString(int)>& itemCode)
{
    constexpr int kLinesPerReceipt = 50;
    BatchInsert itemRows(connection, "ICITEM", {"ItemID", "Descp", "stockunit"});
    for (int i = 0; i < items; ++i)
        itemRows.add({itemCode(i), QString("Item %1").arg(i), "Pcs"});
    BatchInsert headers(connection, "ICRECH", {"LocID", "DocNo", "DocDate", "AccountID", "Posted"});
    BatchInsert rows(connection, "ICRECD",
                     {"LocID", "DocNo", "ItemID", "Unit", "Conver", "Qty", "Rate", "Amount", "DocDate"});
    const QDate start(2026, 1, 1);
    for (int doc = 1; doc <= lines / kLinesPerReceipt; ++doc) {
        const QDate day = start.addDays(doc % 360);
        headers.add({1, doc, day, "02-001-0001", 1});
        // Takes 50 consecutive items from doc * 31 on, wrapping at `items`, which must be above
        // zero.
        for (int l = 0; l < kLinesPerReceipt; ++l)
            rows.add({1, doc, itemCode((doc * 31 + l) % items), "Pcs", 1, 10, 5, 50, day});
    }
}

}  // namespace bench

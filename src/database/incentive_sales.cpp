/*
 * Reads the sale lines of one item in a date range and folds them into one entry a sale, adding up
 * their stock units in exact decimals. Both end dates are included, and a sale with no TotalQty is
 * treated as 0 and kept.
 */
#include "database/incentive_sales.h"

#include "platform/db/query.h"

namespace database {

std::vector<IncentiveSale> incentiveSales(db::Connection& connection, const QString& targetItem, const QDate& from,
                                          const QDate& to)
{
    // Lines, not sums: SQLite would multiply the quantities in binary floating point.
    db::Query query(connection,
                    "SELECT h.LocID, h.DocNo, h.DocDate, h.TypeID, h.CustID, h.PriceList, d.Qty, d.conver"
                    " FROM PSSALEH h JOIN PSSALED d ON d.LocID = h.LocID AND d.DocNo = h.DocNo"
                    " WHERE d.ItemID = ? AND h.DocDate >= ? AND h.DocDate <= ? AND COALESCE(h.TotalQty, 0) >= 0"
                    " AND NOT EXISTS (SELECT 1 FROM ICINCNTQI i WHERE i.LocID = h.LocID AND i.DocNo = h.DocNo)"
                    " ORDER BY h.LocID, h.DocNo");
    query.exec({targetItem, from, to});
    std::vector<IncentiveSale> sales;
    while (query.next()) {
        const int locId = static_cast<int>(query.integer("LocID"));
        const int docNo = static_cast<int>(query.integer("DocNo"));
        // The order by location and number puts the lines of a sale next to each other, so
        // comparing with the last entry is enough. Without that order a sale would appear twice.
        if (sales.empty() || sales.back().locId != locId || sales.back().docNo != docNo)
            sales.push_back({locId, docNo, query.date("DocDate"), query.text("TypeID"), query.integer("CustID"),
                             query.text("PriceList"), {}});
        // Two lines of 2 at a conversion of 12 and 5 at 1 make 24 + 5 = 29 units.
        sales.back().targetUnits += core::Decimal::product({query.decimal("Qty"), query.decimal("conver")},
                                                           core::Decimal::kPlaces,
                                                           core::Decimal::Rounding::HalfAwayFromZero);
    }
    return sales;
}

}  // namespace database

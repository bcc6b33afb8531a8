/*
 * Finds the number a new sale would take at its location, and stands it in for a sale still at 0.
 */
#include "pos/sales/sale_numbers.h"

#include "platform/db/query.h"

#include <QVariant>

namespace pos {

std::int64_t nextSaleNo(db::Connection& connection, int locId)
{
    if (locId == 0)
        return 0;
    const QVariant highest = db::scalar(connection, "SELECT MAX(DocNo) FROM PSSALEH WHERE LocID = ?", {locId});
    // MAX over no rows is null, so a location's first sale is number 1.
    return highest.isNull() ? 1 : highest.toLongLong() + 1;
}

std::int64_t stockSaleNo(db::Connection& connection, int locId, std::int64_t docNo)
{
    return docNo != 0 ? docNo : nextSaleNo(connection, locId);
}

}  // namespace pos

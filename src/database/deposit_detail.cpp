/*
 * Looks up whose receipt it is, then has DebtorBalance sum that customer's account as it stands
 * now, not as of the receipt's day.
 */
#include "database/deposit_detail.h"

#include "database/debtor_balance.h"
#include "platform/db/query.h"

namespace database {

std::optional<core::Decimal> sp_GetDepositDetail(db::Connection& connection, std::int64_t location,
                                                 std::int64_t recId)
{
    db::Query receipt(connection, "SELECT CustLocID, TypeID, CustID FROM PSPYRECH WHERE LocID = ? AND RecID = ?");
    receipt.exec({static_cast<long long>(location), static_cast<long long>(recId)});
    if (!receipt.next())
        return std::nullopt;
    // The balance is sought at CustLocID, which can differ from the location the receipt is filed
    // under.
    return DebtorBalance(connection, receipt.integer("CustLocID"), receipt.text("TypeID"), receipt.integer("CustID"));
}

}  // namespace database

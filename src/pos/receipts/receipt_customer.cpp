#include "pos/receipts/receipt_customer.h"

#include "platform/db/query.h"

namespace pos {

std::optional<QString> receiptCustomerName(db::Connection& connection, const QString& accountId,
                                           std::int64_t customerId)
{
    db::Query row(connection, "SELECT OldSL, SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    row.exec({accountId, static_cast<long long>(customerId)});
    if (!row.next())
        return std::nullopt;
    return row.text("OldSL").trimmed() + "-" + row.text("SubAccName");
}

}  // namespace pos

#include "pos/receipts/stored_receipt.h"

#include "platform/db/query.h"

namespace pos {

bool receiptLocked(int status, const QString& user)
{
    return status == 1 && user != QLatin1String("ADMIN");
}

bool isHireType(db::Connection& connection, std::int64_t location, const QString& typeId)
{
    const QVariant hire = db::scalar(connection, "SELECT HireSale FROM PSCOLL WHERE LocID = ? AND TypeID = ?",
                                     {static_cast<long long>(location), typeId});
    return hire.toInt() != 0;
}

}  // namespace pos

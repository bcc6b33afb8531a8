/*
 * Looks up single setup rows by key for the customer ledger dialog. An empty optional means the
 * query ran and found no row; a failed query throws instead, and the dialog treats the two
 * differently: it reports a missing type but lets the user go on after an error.
 */
#include "pos/reports/customer_ledger_checks.h"

#include "platform/db/query.h"

namespace pos {

std::optional<QString> locationName(db::Connection& connection, std::int64_t locationId)
{
    db::Query query(connection, QStringLiteral("SELECT LocName FROM ICLOC WHERE LocID = ?"));
    query.exec({static_cast<long long>(locationId)});
    if (!query.next())
        return std::nullopt;
    return query.text(QStringLiteral("LocName"));
}

std::optional<QString> transactionTypeDescription(db::Connection& connection, const QString& typeId)
{
    db::Query query(connection, QStringLiteral("SELECT Descp FROM ICTRTYP WHERE TypeID = ?"));
    query.exec({typeId});
    if (!query.next())
        return std::nullopt;
    return query.text(QStringLiteral("Descp"));
}

std::optional<CheckedType> collectionAccounts(db::Connection& connection, std::int64_t locationId,
                                              const QString& typeId)
{
    db::Query query(connection,
                    QStringLiteral("SELECT AccountID, AccountIDR, HireSale FROM PSCOLL WHERE LocID = ? AND TypeID = ?"));
    query.exec({static_cast<long long>(locationId), typeId});
    if (!query.next())
        return std::nullopt;
    // Both accounts are passed on as stored; hasSecondAccount() compares the second with the blank
    // account mask to tell whether it is set.
    return CheckedType{query.text(QStringLiteral("AccountID")), query.text(QStringLiteral("AccountIDR")),
                       query.flag(QStringLiteral("HireSale"))};
}

}  // namespace pos

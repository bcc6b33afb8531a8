/*
 * Looks up one row by its key and hands back the columns the setup screens need, or nothing when
 * no row matches. Nothing is cached here, so a lookup that reaches its query sees what the
 * database holds at that moment. Only the account lookup adds rules of its own, on an empty code
 * and on the kind of account.
 */
#include "pos/setup/setup_lookups.h"

#include "platform/db/query.h"

namespace pos {

std::optional<QString> SetupLookups::locationName(std::int64_t locId) const
{
    db::Query query(connection_, "SELECT LocName FROM ICLOC WHERE LocID = ?");
    query.exec({static_cast<long long>(locId)});
    return query.next() ? std::optional<QString>(query.text("LocName")) : std::nullopt;
}

std::optional<TransactionType> SetupLookups::transactionType(const QString& typeId) const
{
    db::Query query(connection_, "SELECT Descp, Nature FROM ICTRTYP WHERE TypeID = ?");
    query.exec({typeId});
    if (!query.next())
        return std::nullopt;
    return TransactionType{query.text("Descp"), int(query.integer("Nature"))};
}

std::optional<ChartAccount> SetupLookups::account(const QString& code, AccountKind kind) const
{
    // An empty code is answered without a query, as if no account had it.
    if (code.isEmpty())
        return std::nullopt;
    db::Query query(connection_, "SELECT AccountName, SubLedger FROM GLAMF WHERE AccountID = ?");
    query.exec({code});
    if (!query.next())
        return std::nullopt;
    const ChartAccount account{query.text("AccountName"), query.flag("SubLedger")};
    // A mismatch of kind gives the same answer as an unknown code: an account with SubLedger set
    // passes for SubLedger and Any, but yields nothing for Plain. The caller cannot tell the two
    // cases apart.
    if ((kind == AccountKind::Plain && account.subLedger) || (kind == AccountKind::SubLedger && !account.subLedger))
        return std::nullopt;
    return account;
}

std::optional<QString> SetupLookups::subAccountName(const QString& accountId, std::int64_t subAccId) const
{
    db::Query query(connection_, "SELECT SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    query.exec({accountId, static_cast<long long>(subAccId)});
    return query.next() ? std::optional<QString>(query.text("SubAccName")) : std::nullopt;
}

std::optional<QString> SetupLookups::areaName(std::int64_t areaId) const
{
    db::Query query(connection_, "SELECT AreaName FROM ICAREAS WHERE AreaID = ?");
    query.exec({static_cast<long long>(areaId)});
    return query.next() ? std::optional<QString>(query.text("AreaName")) : std::nullopt;
}

}  // namespace pos

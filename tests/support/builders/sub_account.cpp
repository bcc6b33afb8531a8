/*
 * Collects a GLAMFSL row from an account, a sub-account number and a name; addSubAccount writes it
 * at once, the builder only on insert().
 */
#include "support/builders/sub_account.h"

#include <utility>

namespace testsupport {

SubAccount::SubAccount(const QString& accountId, int subAccId, const QString& name)
    : RowBuilder(TableRow(QStringLiteral("GLAMFSL"), {{"AccountID", accountId}, {"SubAccID", subAccId}, {"SubAccName", name}}))
{
}

SubAccount& SubAccount::regNo(db::Value number) { return set("RegNo", std::move(number)); }
SubAccount& SubAccount::oldCode(const QString& code) { return set("OldSL", code); }

void addSubAccount(db::Connection& connection, const QString& accountId, int subAccId, const QString& name)
{
    // RegNo and OldSL are not named here, so seeding them takes the builder.
    SubAccount(accountId, subAccId, name).insert(connection);
}

}  // namespace testsupport

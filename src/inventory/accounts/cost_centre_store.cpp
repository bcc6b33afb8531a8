/*
 * Reads, checks, writes and deletes cost centres in ICCCNT, and looks up the accounts and sub
 * ledgers they refer to. A missing row comes back as an empty optional, so callers can tell it
 * from a row with empty text. save and remove each open their own transaction and commit as the
 * last step, so an exception on the way leaves without a commit.
 */
#include "inventory/accounts/cost_centre_store.h"

#include "core/error.h"
#include "core/text_width.h"
#include "database/row_stamps.h"
#include "database/usage_check.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

std::optional<CostCentre> CostCentreStore::find(const QString& id) const
{
    db::Query query(connection_, "SELECT CCName, AccountID, SubAccID FROM ICCCNT WHERE CCID = ?");
    query.exec({id});
    if (!query.next())
        return std::nullopt;
    return CostCentre{query.text("CCName"), query.text("AccountID"), query.integer("SubAccID")};
}

std::optional<ChargedAccount> CostCentreStore::account(const QString& accountId) const
{
    db::Query query(connection_, "SELECT AccountName, SubLedger FROM GLAMF WHERE AccountID = ?");
    query.exec({accountId});
    if (!query.next())
        return std::nullopt;
    return ChargedAccount{query.text("AccountName"), query.flag("SubLedger")};
}

std::optional<QString> CostCentreStore::subAccountName(const QString& accountId, std::int64_t subAccount) const
{
    db::Query query(connection_, "SELECT SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    query.exec({accountId, static_cast<long long>(subAccount)});
    if (!query.next())
        return std::nullopt;
    return query.text("SubAccName");
}

QString CostCentreStore::saveMessage(const CostCentre& centre) const
{
    if (centre.name.isEmpty())
        return QStringLiteral("Please enter cost center description.");
    if (centre.account.isEmpty())
        return QStringLiteral("Please enter cost center account code.");
    const std::optional<ChargedAccount> charged = account(centre.account);
    if (!charged)
        return QStringLiteral("Account Code not found in chart of account.");
    // No number is needed here, so whatever subAccount holds is accepted; save stores 0 in its
    // place.
    if (!charged->subLedger)
        return {};
    if (centre.subAccount == 0)
        return QStringLiteral("Please enter sub account code.");
    if (!subAccountName(centre.account, centre.subAccount))
        return QStringLiteral("Sub Ledger Code Code not found.");
    return {};
}

void CostCentreStore::save(const QString& id, const CostCentre& centre)
{
    // The limits match those given to the form's boxes; callers that pass values directly, such as
    // the demo data, meet them here.
    core::requireWidth(id, 10, QStringLiteral("The cost center"));
    core::requireWidth(centre.name, 50, QStringLiteral("The description"));
    core::requireWidth(centre.account, 64, QStringLiteral("The account code"));
    db::Transaction transaction(connection_);
    if (const QString message = saveMessage(centre); !message.isEmpty())
        throw core::Error(message);
    // The result is dereferenced without a test because saveMessage has just found the same
    // account in this transaction. The flag drops a leftover number: 7 on an account without sub
    // ledgers is stored as 0.
    const bool subLedger = account(centre.account)->subLedger;
    db::RowWriter(connection_, "ICCCNT")
        .upsert(database::stamped(connection_,
                                  {{"CCName", centre.name},
                                   {"AccountID", centre.account},
                                   {"SubAccID", static_cast<long long>(subLedger ? centre.subAccount : 0)}}),
                {{"CCID", id}});
    transaction.commit();
}

void CostCentreStore::remove(const QString& id)
{
    db::Transaction transaction(connection_);
    // The check has to come before the delete and shares its transaction; if it throws, neither
    // the delete nor the commit is reached.
    database::refuseWhenInUse(connection_, QStringLiteral("The cost center %1").arg(id),
                              {{"ICCNSH", "CCID = ?", {id}, "consumptions"}});
    // A code without a row deletes nothing and raises no error.
    db::execute(connection_, "DELETE FROM ICCCNT WHERE CCID = ?", {id});
    transaction.commit();
}

}  // namespace inventory

/*
 * Reads, saves and deletes rows of GLAMF, the table of accounts, and words the messages for a save
 * or delete that cannot go ahead. An account is addressed by its full code, while Segment1 and
 * Segment2 are stored beside it so that lists can be filtered by them. save and remove each work
 * in a transaction of their own and throw core::Error when they refuse, leaving before the commit.
 * The reads return an empty optional for a missing row.
 */
#include "gl/setup/account_store.h"

#include "core/error.h"
#include "database/row_stamps.h"
#include "database/usage_check.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

#include <QDate>

namespace gl {

namespace {

// Everywhere the company schema keeps an account code.
std::vector<database::Reference> accountReferences(const QString& id)
{
    // Each entry gives a table, a condition, its values and the words for the user. A new table
    // that holds account codes needs an entry here, or remove would delete accounts it still uses.
    // TXSALE passes the id twice because its condition has two placeholders.
    return {
        {"GLAMFSL", "AccountID = ?", {id}, "sub-ledger accounts"},
        {"GLTRD", "AccountID = ?", {id}, "voucher lines"},
        {"GLCONFIG", "AccountID = ?", {id}, "book configurations"},
        {"GLSetup", "ClosingAcc = ?", {id}, "the company options"},
        {"TXSALE", "RefundableAcc = ? OR PayableAcc = ?", {id, id}, "sales-tax classes"},
        {"ICSETUP", "WHTaxAcc = ?", {id}, "the inventory options"},
        {"ICRECH", "AccountID = ?", {id}, "receipts"},
        {"ICRETH", "AccountID = ?", {id}, "returns to vendors"},
        {"POH", "AccountID = ?", {id}, "purchase orders"},
    };
}

}  // namespace

const QStringList& AccountStore::subLedgerTypeNames()
{
    // The position is the value stored in SLType, so "Vendors" is 1; reordering the names would
    // change the meaning of saved rows.
    static const QStringList names{"No Vendor/Customer", "Vendors", "Customers", "Both"};
    return names;
}

std::optional<Account> AccountStore::load(const QString& accountId) const
{
    db::Query query(connection_,
                    "SELECT AccountID, AccountName, SubLedger, LocOnly, LocID, OptFld, Inactive, SLType"
                    " FROM GLAMF WHERE AccountID = ?");
    query.exec({accountId});
    if (!query.next())
        return std::nullopt;
    // The three parts come from splitting the stored code; the Segment1 and Segment2 columns are
    // not read.
    const core::AccountCode code(query.text("AccountID"));
    Account account;
    account.segmentOne = code.segmentOne();
    account.segmentTwo = code.segmentTwo();
    account.number = code.account();
    account.name = query.text("AccountName");
    account.subLedger = query.flag("SubLedger");
    account.locationOnly = query.flag("LocOnly");
    // NULL leaves the optional empty, so a caller can tell it from a stored 0.
    if (!query.isNull("LocID"))
        account.locationId = int(query.integer("LocID"));
    if (!query.isNull("OptFld"))
        account.optionalCode = int(query.integer("OptFld"));
    account.inactive = query.flag("Inactive");
    account.subLedgerType = int(query.integer("SLType"));
    return account;
}

std::optional<QString> AccountStore::locationName(int locationId) const
{
    db::Query query(connection_, "SELECT LocName FROM ICLOC WHERE LocID = ?");
    query.exec({locationId});
    if (!query.next())
        return std::nullopt;
    return query.text("LocName");
}

// Returns the first rule broken, or an empty text when the account can be saved.
QString AccountStore::saveMessage(const Account& account)
{
    if (account.segmentOne.isEmpty() || account.segmentTwo.isEmpty() || account.number.isEmpty())
        return QStringLiteral("Incomplete account code information.");
    if (account.name.isEmpty())
        return QStringLiteral("Account Description can not be blank.");
    if (account.locationOnly && account.locationId.value_or(0) == 0)
        return QStringLiteral("Location code can not be blank.");
    return {};
}

void AccountStore::save(const Account& account, const QString& user)
{
    // Checked again for callers that did not ask saveMessage first.
    if (const QString message = saveMessage(account); !message.isEmpty())
        throw core::Error(message);
    const QString accountId = account.accountId();
    db::Transaction transaction(connection_);
    // Update and insert share these fields, so both stamp the audit columns. The location counts
    // only for a sub-ledger account: with subLedger false, locationOnly true and location 5 are
    // stored as false and 0.
    const db::Fields fields = database::stamped(connection_,
                                                {
                                                    {"AccountName", account.name},
                                                    {"SubLedger", account.subLedger},
                                                    {"LocOnly", account.subLedger && account.locationOnly},
                                                    {"LocID", account.subLedger ? account.locationId.value_or(0) : 0},
                                                    {"OptFld", account.optionalCode.value_or(0)},
                                                    {"Inactive", account.inactive},
                                                    {"SLType", account.subLedgerType},
                                                },
                                                {.auditUser = "AuditUser", .auditTime = "AuditTime"}, user);
    db::RowWriter writer(connection_, "GLAMF");
    // No row updated means the account is not in the table, so it is inserted; this also brings
    // back an account deleted since it was shown.
    if (writer.update(fields, {{"AccountID", accountId}}) == 0) {
        // Written on insert only: the key columns follow from the code, and CreationDate keeps the
        // day the row was added.
        db::Fields added{{"AccountID", accountId},
                         {"Segment1", account.segmentOne},
                         {"Segment2", account.code().segmentTwoKey()},
                         {"CreationDate", QDate::currentDate()}};
        added.insert(added.end(), fields.begin(), fields.end());
        writer.insert(added);
    }
    transaction.commit();
}

void AccountStore::remove(const QString& accountId)
{
    db::Transaction transaction(connection_);
    // Stops with an error while a listed table still uses the account, so it stands before the
    // DELETE and in the same transaction.
    database::refuseWhenInUse(connection_, QString("The account %1").arg(accountId), accountReferences(accountId));
    // No row deleted means someone else removed it first; throwing here skips the commit.
    if (db::execute(connection_, "DELETE FROM GLAMF WHERE AccountID = ?", {accountId}) == 0)
        throw core::Error(goneMessage(accountId));
    transaction.commit();
}

QString AccountStore::goneMessage(const QString& accountId)
{
    return QString("The account %1 no longer exists: another workstation has deleted it.").arg(accountId);
}

}  // namespace gl

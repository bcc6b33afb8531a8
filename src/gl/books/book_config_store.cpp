/*
 * Reads and writes book configurations, each keyed by book and configuration number, and looks up
 * the accounts and parties they may name. The lookups answer a missing row with an empty optional,
 * leaving the caller to decide what it means. save uses the same lookups but throws when one comes
 * back empty. Both writes open their own transaction, and nothing they do is kept until its
 * commit.
 */
#include "gl/books/book_config_store.h"

#include "core/error.h"
#include "database/row_stamps.h"
#include "database/usage_check.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace gl {

// The position in the list is the number stored in PostingOn, so reordering the names would change
// the meaning of saved rows.
const QStringList& BookConfigStore::postingNames()
{
    static const QStringList names{"Whole Document", "Specific Detail"};
    return names;
}

std::vector<std::pair<QString, QString>> BookConfigStore::books() const
{
    std::vector<std::pair<QString, QString>> books;
    // BookID as the second sort key gives books of the same name a fixed order.
    db::Query query(connection_,
                    "SELECT BookID, BookName FROM GLBOOKS WHERE Integrated = 0 ORDER BY BookName, BookID");
    query.exec();
    while (query.next())
        books.emplace_back(query.text("BookID"), query.text("BookName"));
    return books;
}

std::optional<BookConfigView> BookConfigStore::load(const QString& bookId, std::int64_t configId) const
{
    db::Query query(connection_,
                    "SELECT AccountID, AccountName, SubAccID, SubAccName FROM GLCNFGV"
                    " WHERE BookID = ? AND ConfigID = ?");
    query.exec({bookId, static_cast<long long>(configId)});
    if (!query.next())
        return std::nullopt;
    return BookConfigView{query.text("AccountID"), query.text("AccountName"), query.integer("SubAccID"),
                          query.text("SubAccName")};
}

std::optional<ConfigAccount> BookConfigStore::account(const QString& accountId) const
{
    db::Query query(connection_, "SELECT AccountName, SubLedger FROM GLAMF WHERE AccountID = ?");
    query.exec({accountId});
    if (!query.next())
        return std::nullopt;
    return ConfigAccount{query.text("AccountName"), query.flag("SubLedger")};
}

std::optional<QString> BookConfigStore::partyName(const QString& accountId, std::int64_t subAccId) const
{
    db::Query query(connection_, "SELECT SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?");
    query.exec({accountId, static_cast<long long>(subAccId)});
    if (!query.next())
        return std::nullopt;
    return query.text("SubAccName");
}

void BookConfigStore::save(const BookConfig& config)
{
    const std::optional<ConfigAccount> found = account(config.accountId);
    if (!found)
        throw core::Error("Account Code not found in chart of account.");
    // A party sent with an account that keeps no sub ledger is dropped: party 57 is stored as 0.
    const std::int64_t subAccId = found->subLedger ? config.subAccId : 0;
    // Zero is tested first, so the party query runs only for a real number. Both refusals come
    // before the transaction is opened.
    if (found->subLedger && (subAccId == 0 || !partyName(config.accountId, subAccId)))
        throw core::Error("Sub Ledger Code Code not found.");
    db::Transaction transaction(connection_);
    db::RowWriter(connection_, "GLCONFIG")
        .upsert(database::stamped(connection_,
                                  {{"AccountID", config.accountId},
                                   {"SubAccID", static_cast<long long>(subAccId)},
                                   {"PostingOn", config.postingOn}},
                                  {.dbId = "dbid"}),
                {{"BookID", config.bookId}, {"ConfigID", static_cast<long long>(config.configId)}});
    transaction.commit();
}

void BookConfigStore::remove(const QString& bookId, std::int64_t configId)
{
    db::Transaction transaction(connection_);
    // The use check has to come before the delete and inside the same transaction. It matches book
    // and configuration together, since another book may have a configuration of the same number.
    database::refuseWhenInUse(connection_, QString("The configuration %1 of book %2").arg(configId).arg(bookId),
                    {{"GLTRH", "BookID = ? AND ConfigID = ?", {bookId, static_cast<long long>(configId)},
                      "vouchers"}});
    db::execute(connection_, "DELETE FROM GLCONFIG WHERE BookID = ? AND ConfigID = ?",
                {bookId, static_cast<long long>(configId)});
    transaction.commit();
}

}  // namespace gl

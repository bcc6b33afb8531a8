/*
 * Reads and updates the books and their configurations for the voucher screens, with each call
 * running its own query on the connection it was given. Nothing is cached, so a call sees what the
 * tables hold at that moment. The connection is held by reference and must outlive the store.
 */
#include "gl/vouchers/defined_book_store.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace gl {

QString BookConfiguration::description() const
{
    if (subAccName.trimmed().isEmpty())
        return accountName;
    return accountName + " (" + subAccName + ")";
}

std::int16_t DefinedBookStore::heldNormalEntry(const QString& bookId)
{
    db::Query query(connection_, "SELECT NormalEntry, Restricted FROM GLBOOKS WHERE BookID = ?");
    query.exec({bookId});
    // An unknown book ends in the same 2 as an unrestricted one.
    if (query.next() && query.flag("Restricted"))
        return static_cast<std::int16_t>(query.integer("NormalEntry"));
    return 2;
}

std::int32_t DefinedBookStore::lastUsedConfigId(const QString& bookId)
{
    // Should several rows carry the mark, the lowest ConfigID wins.
    return db::scalar(connection_, "SELECT ConfigID FROM GLCONFIG WHERE BookID = ? AND LastUsed = 1 ORDER BY ConfigID",
                      {bookId})
        .toInt();
}

void DefinedBookStore::markConfigUsed(const QString& bookId, std::int32_t configId)
{
    db::Transaction transaction(connection_);
    // One statement sets the new mark and removes the old: marking 4 among 3, 4 and 5 leaves 0, 1,
    // 0. An ID the book lacks would clear all its marks, so look it up first.
    db::execute(connection_, "UPDATE GLCONFIG SET LastUsed = CASE WHEN ConfigID = ? THEN 1 ELSE 0 END WHERE BookID = ?",
                {configId, bookId});
    transaction.commit();
}

std::optional<BookConfiguration> DefinedBookStore::configuration(const QString& bookId, std::int32_t configId)
{
    db::Query query(connection_, "SELECT ConfigID, AccountID, AccountName, SubAccID, SubAccName FROM GLCNFGV"
                                 " WHERE BookID = ? AND ConfigID = ?");
    query.exec({bookId, configId});
    if (!query.next())
        return std::nullopt;
    return BookConfiguration{static_cast<std::int32_t>(query.integer("ConfigID")), query.text("AccountID"),
                             query.text("AccountName"), static_cast<std::int32_t>(query.integer("SubAccID")),
                             query.text("SubAccName")};
}

}  // namespace gl

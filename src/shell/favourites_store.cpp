/*
 * Keeps users' favourites as rows of one table, ordered by a number counted per user. Adding picks
 * the next number and writes the row in one transaction; listing reads the rows back in that
 * order. Removal leaves the remaining numbers as they are, so gaps are normal.
 */
#include "shell/favourites_store.h"

#include "database/document_number.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace shell {

std::int64_t FavouritesStore::add(const QString& user, const QString& key, const QString& text,
                                  const QString& image)
{
    // Choosing the number and inserting the row belong together; the number goes back to the
    // caller after the commit.
    db::Transaction transaction(connection_);
    const std::int64_t sortId = database::insertWithNextNumber(
        connection_, {QStringLiteral("favourites"), QStringLiteral("sortid"), {{QStringLiteral("userid"), user}}},
        [&](std::int64_t number) {
            db::RowWriter(connection_, QStringLiteral("favourites"))
                .insert({{QStringLiteral("userid"), user},
                         {QStringLiteral("objKey"), key},
                         {QStringLiteral("objText"), text},
                         {QStringLiteral("objImage"), image},
                         {QStringLiteral("sortid"), number}});
        });
    transaction.commit();
    return sortId;
}

void FavouritesStore::remove(const QString& user, const QString& key)
{
    // add() does not look for an existing key, so several rows may match here; a key without rows
    // deletes nothing.
    db::execute(connection_, QStringLiteral("DELETE FROM favourites WHERE userid = ? AND objKey = ?"), {user, key});
}

std::vector<Favourite> FavouritesStore::list(const QString& user)
{
    db::Query query(connection_,
                    QStringLiteral("SELECT objKey, objText, objImage, sortid FROM favourites "
                                   "WHERE userid = ? ORDER BY sortid"));
    query.exec({user});
    std::vector<Favourite> favourites;
    while (query.next())
        favourites.push_back({query.text(QStringLiteral("objKey")), query.text(QStringLiteral("objText")),
                              query.text(QStringLiteral("objImage")), query.integer(QStringLiteral("sortid"))});
    return favourites;
}

}  // namespace shell

/*
 * Keeps the activity report's titles and accounts in the database through plain SQL on a borrowed
 * connection. The LineID that titles or addTitle gives is the key that ties an account to its
 * title, so a title has to be stored before its accounts. Nothing is cached: each call runs its
 * own statements, and a caller that wants to see a change reads again.
 */
#include "inventory/reports/activity_line_store.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace inventory {

std::vector<ActivityLineStore::Title> ActivityLineStore::titles() const
{
    std::vector<Title> rows;
    db::Query query(connection_, QStringLiteral("SELECT LineID, Title FROM TMPH ORDER BY LineID"));
    query.exec();
    while (query.next())
        rows.push_back({query.integer("LineID"), query.text("Title")});
    return rows;
}

// A title without accounts and an unknown LineID both give an empty list.
std::vector<ActivityLineStore::Account> ActivityLineStore::accounts(std::int64_t lineId) const
{
    std::vector<Account> rows;
    db::Query query(connection_, QStringLiteral("SELECT AccountID, AccountName, Detail FROM TMPDV WHERE LineID = ?"
                                                " ORDER BY AccountID"));
    query.exec({lineId});
    while (query.next())
        rows.push_back({query.text("AccountID"), query.text("AccountName"), query.flag("Detail")});
    return rows;
}

std::int64_t ActivityLineStore::addTitle(const QString& title)
{
    db::Query insert(connection_, QStringLiteral("INSERT INTO TMPH (Title) VALUES (?)"));
    insert.exec({title});
    return insert.lastInsertId();
}

// A LineID that no row has changes nothing and raises no error here.
void ActivityLineStore::renameTitle(std::int64_t lineId, const QString& title)
{
    db::Query(connection_, QStringLiteral("UPDATE TMPH SET Title = ? WHERE LineID = ?")).exec({title, lineId});
}

void ActivityLineStore::saveAccount(std::int64_t lineId, const QString& previousAccountId, const QString& accountId,
                                    bool detail)
{
    // Trimming is for the test only; an ID with text in it is stored just as it was passed.
    if (accountId.trimmed().isEmpty())
        throw core::Error(QStringLiteral("Account ID cannot be empty."));
    // The previous ID tells a new row from a changed one. With "A" before and "B" now, the row
    // found under "A" becomes "B"; with nothing before, "B" is inserted.
    if (previousAccountId.isEmpty()) {
        db::Query(connection_, QStringLiteral("INSERT INTO TMPD (LineID, AccountID, Detail) VALUES (?, ?, ?)"))
            .exec({lineId, accountId, detail ? 1 : 0});
        return;
    }
    db::Query(connection_,
              QStringLiteral("UPDATE TMPD SET AccountID = ?, Detail = ? WHERE LineID = ? AND AccountID = ?"))
        .exec({accountId, detail ? 1 : 0, lineId, previousAccountId});
}

void ActivityLineStore::removeAll()
{
    db::Transaction transaction(connection_);
    // Accounts go first, while the titles they refer to by LineID still exist. The commit is
    // reached only when both deletes have succeeded.
    db::Query(connection_, QStringLiteral("DELETE FROM TMPD")).exec();
    db::Query(connection_, QStringLiteral("DELETE FROM TMPH")).exec();
    transaction.commit();
}

}  // namespace inventory

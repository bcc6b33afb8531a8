#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace inventory {

// The lines of the daily activity report: titles (TMPH) and each title's
// general ledger accounts (TMPD, read with their names through TMPDV).
// Every write is one statement, or one transaction where it is more.
class ActivityLineStore {
public:
    struct Title {
        std::int64_t lineId = 0;
        QString title;
    };
    struct Account {
        QString accountId;
        QString accountName;
        bool detail = false;
    };

    explicit ActivityLineStore(db::Connection& connection) : connection_(connection) {}

    std::vector<Title> titles() const;
    std::vector<Account> accounts(std::int64_t lineId) const;

    // The new title's LineID, which the database gives.
    std::int64_t addTitle(const QString& title);
    void renameTitle(std::int64_t lineId, const QString& title);
    // Writes the account line that held `previousAccountId` (empty: a new line).
    void saveAccount(std::int64_t lineId, const QString& previousAccountId, const QString& accountId, bool detail);
    // Every title with its account lines, in one transaction.
    void removeAll();

private:
    db::Connection& connection_;
};

}  // namespace inventory

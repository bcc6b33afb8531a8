#pragma once

#include "core/account_code.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace gl {

// What the chart-of-accounts screen edits of one GLAMF row. The three code
// parts are kept apart as typed; accountId() joins them.
struct Account {
    QString segmentOne;
    QString segmentTwo;
    QString number;
    QString name;
    bool subLedger = false;
    bool locationOnly = false;
    // Nothing only when the column is null; a save stores nothing as 0.
    std::optional<int> locationId;
    std::optional<int> optionalCode;
    bool inactive = false;
    int subLedgerType = 0;

    core::AccountCode code() const { return core::AccountCode(segmentOne, segmentTwo, number); }
    QString accountId() const { return code().text(); }
};

// The chart of accounts. Saves add or update by key in one transaction
// with the four stamps; an account still named elsewhere is not deleted.
class AccountStore {
public:
    explicit AccountStore(db::Connection& connection) : connection_(connection) {}

    // Sub-ledger types in list order; the index is the stored SLType.
    static const QStringList& subLedgerTypeNames();

    // The account of "01-001-0001", split into its parts, or nothing.
    std::optional<Account> load(const QString& accountId) const;
    // The location's name, or nothing when ICLOC has no such location.
    std::optional<QString> locationName(int locationId) const;

    // The first refusal of a save, or empty text: a code part empty,
    // an empty name, location-only without a location.
    static QString saveMessage(const Account& account);
    // Without a sub ledger the location fields are stored as 0.
    void save(const Account& account, const QString& user);
    // Throws core::Error naming what still uses the account, or saying
    // that another workstation has removed it meanwhile.
    void remove(const QString& accountId);
    static QString goneMessage(const QString& accountId);

private:
    db::Connection& connection_;
};

}  // namespace gl

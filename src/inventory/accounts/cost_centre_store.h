#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace inventory {

struct CostCentre {
    QString name;
    QString account;
    std::int64_t subAccount = 0;  // 0: the account keeps no sub ledgers
};

struct ChargedAccount {
    QString name;
    bool subLedger = false;
};

// The cost centres (ICCCNT) and the account checks their saves run.
// Consumptions name a cost centre by its code, so one they name is not
// deleted.
class CostCentreStore {
public:
    explicit CostCentreStore(db::Connection& connection) : connection_(connection) {}

    std::optional<CostCentre> find(const QString& id) const;
    std::optional<ChargedAccount> account(const QString& accountId) const;
    std::optional<QString> subAccountName(const QString& accountId, std::int64_t subAccount) const;

    // Why the cost centre can not be saved as it stands, or empty text:
    // its description, its account, then the account's sub ledger, read anew.
    QString saveMessage(const CostCentre& centre) const;
    // Saves after the same checks (core::Error with their message), with
    // SysDate and DbID, in one transaction.
    void save(const QString& id, const CostCentre& centre);
    void remove(const QString& id);

private:
    db::Connection& connection_;
};

}  // namespace inventory

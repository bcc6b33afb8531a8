#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace pos {

struct TransactionType {
    QString description;
    int nature = 0;
};

struct ChartAccount {
    QString name;
    bool subLedger = false;
};

// Which accounts an account box takes.
enum class AccountKind { Plain, SubLedger, Any };

// The rows the setup screens show beside a typed code.
class SetupLookups {
public:
    explicit SetupLookups(db::Connection& connection) : connection_(connection) {}

    std::optional<QString> locationName(std::int64_t locId) const;
    std::optional<TransactionType> transactionType(const QString& typeId) const;
    // The account of exactly that code, when it is of the kind asked for.
    std::optional<ChartAccount> account(const QString& code, AccountKind kind) const;
    std::optional<QString> subAccountName(const QString& accountId, std::int64_t subAccId) const;
    std::optional<QString> areaName(std::int64_t areaId) const;

private:

    db::Connection& connection_;
};

}  // namespace pos

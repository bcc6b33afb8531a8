#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Connection;
}

namespace inventory {

// The accounts of a location and a segment value (a row of ICACCS).
struct InventoryAccounts {
    QString receipts;       // AccRec
    QString returns;        // AccRet
    QString adjustment;     // AccCost
    QString sales;          // SalesAcc
    QString salesReturns;   // SalesRetAcc
    QString costOfSales;    // COGSACC
    bool onSellingPrice = false;  // LedType 1
    QString unrealizedProfit;     // AccUnRlzPr, kept only on selling price
    QString priceList;            // PriceList, the same
};

// ICACCS and the names its codes are checked against. The location comes
// as typed: a number, or refused. A segment is read with its trailing
// blanks trimmed and added as shown.
class InventoryAccountsStore {
public:
    explicit InventoryAccountsStore(db::Connection& connection) : connection_(connection) {}

    // Throws core::Error when the typed location is no whole number.
    static std::int64_t locationNumber(const QString& typed);

    std::optional<QString> locationName(std::int64_t id) const;
    // Nothing for a link outside 0 to 2 too.
    std::optional<QString> segmentName(int link, const QString& segmentId) const;
    std::optional<QString> accountName(const QString& accountId) const;
    std::optional<QString> priceListName(const QString& code) const;

    std::optional<InventoryAccounts> find(const QString& location, const QString& segmentId) const;
    // Adds or updates the row in one transaction, with SysDate and dbid; the
    // unrealized profit account and price list are stored empty unless on
    // selling price. Codes wider than 64 are refused.
    void save(const QString& location, const QString& segmentId, const InventoryAccounts& accounts);

private:
    std::optional<QString> name(const QString& sql, const QString& code) const;

    db::Connection& connection_;
};

}  // namespace inventory

#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace db {
class Connection;
}

namespace testsupport {

using core::Decimal;

// Writes document lines straight into the tables that the inventory ledger
// reads, one header per document (added on its first line). Costs are per
// stock unit as the document tables keep them; each returns the line's key.
class LedgerDocuments {
public:
    explicit LedgerDocuments(db::Connection& connection) : connection_(connection) {}

    std::int64_t receipt(int loc, int docNo, QDate date, const QString& item, Decimal qty, Decimal conver,
                         Decimal rate, const QString& srNo = {});
    // Receipt line whose amount is given apart from its rate.
    std::int64_t receiptAmount(int loc, int docNo, QDate date, const QString& item, Decimal qty, Decimal conver,
                               Decimal rate, Decimal amount);
    std::int64_t purchaseReturn(int loc, int docNo, QDate date, const QString& item, Decimal qty, Decimal conver,
                                Decimal cost);
    std::int64_t transfer(int fromLoc, int toLoc, int docNo, QDate date, const QString& item, Decimal qty,
                          Decimal conver, Decimal cost, const QString& srNo = {});
    std::int64_t consumption(int loc, int docNo, QDate date, const QString& item, Decimal qty, Decimal conver,
                             Decimal cost, int consType = 0);
    // A negative quantity is a sale return.
    std::int64_t sale(int loc, int docNo, QDate date, const QString& item, Decimal qty, Decimal conver,
                      Decimal cost, const QString& srNo = {});
    // TransType 9 raw material (rate per stock unit), 7 produced (rate per
    // line unit), 8 waste.
    std::int64_t assembly(int loc, int docNo, QDate date, int transType, const QString& item, Decimal qty,
                          Decimal conver, Decimal rate, Decimal amount);

    void setSysDate(const QString& headerTable, const QString& sysDate);

private:
    QDate header(const QString& table, const QString& locColumn, int loc, int docNo, QDate date,
                const QString& extraColumn = {}, int extra = 0);

    db::Connection& connection_;
};

}  // namespace testsupport

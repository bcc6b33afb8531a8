#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace inventory::receipts {

// What a return asks of the costing engine, at its location and date,
// leaving out the ledger lines of returns numbered from `docNo` upward so
// that the return itself does not count against its own stock.
class ReceiptCosting {
public:
    virtual ~ReceiptCosting() = default;
    // Stock in stock units of an item, or of a serial number (serial true).
    virtual core::Decimal itemStock(const QString& code, std::int64_t locId, const QDate& date, std::int64_t docNo,
                                    bool serial) = 0;
    // Cost of one stock unit of the item returned.
    virtual core::Decimal cost(const QDate& date, const QString& itemId, std::int64_t locId, std::int64_t docNo) = 0;
};

}  // namespace inventory::receipts

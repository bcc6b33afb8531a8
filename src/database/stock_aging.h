#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// What the stock ageing asks for: the stock ledger up to asOfDate of the
// items fromItem..toItem (codes as stored) at the locations
// fromLocation..toLocation, of the items whose description contains
// `description` in any case (empty: all); `bounds` are the upper ages, in
// days, of the first four periods.
struct StockAgingRequest {
    QDate asOfDate;
    QString fromItem;
    QString toItem;
    std::int64_t fromLocation = 0;
    std::int64_t toLocation = 0;
    QString description;
    std::array<std::int64_t, 4> bounds{};
};

// One item at one location: its stock in stock units and how old it is.
// The stock is made of the latest incoming rows (positive quantities),
// newest first, each aged by its DocDate: periods[0..3] up to each bound,
// periods[4] beyond the last. Stock that the incoming rows do not cover
// counts beyond the last bound; no stock, or less than none, is not spread.
struct StockAgingRow {
    QString itemId;
    QString description;
    std::int64_t locationId = 0;
    QString locationName;
    core::Decimal stock;
    std::array<core::Decimal, 5> periods{};
};

// The stock ageing (sp_StockAging), per item and location in that order.
std::vector<StockAgingRow> sp_StockAging(db::Connection& connection, const StockAgingRequest& request);

}  // namespace database

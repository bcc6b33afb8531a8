#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace database {

// A sale an incentive scheme counts, with the stock units of the target
// item on its lines.
struct IncentiveSale {
    int locId = 0;
    int docNo = 0;
    QDate docDate;
    QString typeId;
    std::int64_t customerId = 0;
    QString priceList;
    core::Decimal targetUnits;
};

// The sales dated `from` to `to` with lines of `targetItem`, by location
// and number: returns (TotalQty below 0) and sales an incentive
// calculation created (ICINCNTQI) left out.
std::vector<IncentiveSale> incentiveSales(db::Connection& connection, const QString& targetItem, const QDate& from,
                                          const QDate& to);

}  // namespace database

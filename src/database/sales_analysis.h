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

// The ranges of the sales analysis, as "PSSLANLS.rpt" passes them; the item
// bounds as typed ("_" reads 0 below and 9 above), `unit` the reporting unit
// (empty: the stock unit).
struct SalesAnalysisRange {
    QDate fromDate;
    QDate toDate;
    QString fromType;
    QString toType;
    std::int64_t fromCustomer = 0;
    std::int64_t toCustomer = 0;
    std::int64_t fromDoc = 0;
    std::int64_t toDoc = 0;
    std::int64_t fromLoc = 0;
    std::int64_t toLoc = 0;
    QString fromItem;
    QString toItem;
    QString unit;
};

struct SalesAnalysisRow {
    QString itemId;
    QString descp;
    QString seg1Name;
    QString seg2Name;
    QString seg3Name;
    QString unit;  // the reporting unit where the item has it, else its stock unit
    core::Decimal qty;
    core::Decimal amount;
    core::Decimal disc;
    core::Decimal tax;
};

// The sale lines in the ranges summed per item, the quantity in the
// reporting unit where the item has that unit (ICUNIT.Conver stock units
// to one), in stock units otherwise. Ordered by item; a failed read throws.
std::vector<SalesAnalysisRow> sp_SalesAnalysis(db::Connection& connection, const SalesAnalysisRange& range);

}  // namespace database

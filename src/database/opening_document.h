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

struct OpeningLine {
    QString itemId;
    QString unit;
    core::Decimal conver = core::Decimal(1);
    // Signed: a shortage is negative.
    core::Decimal qty;
    core::Decimal rate;
    core::Decimal amount;
};

// A receipt without a vendor (empty account, never posted to accounts): an
// opening stock or a stock count's adjustment at one location.
struct OpeningDocument {
    std::int32_t locId = 0;
    QDate docDate;
    QString auditUser;
    std::vector<OpeningLine> lines;
};

// Writes the document in one transaction under the location's next receipt
// number (ICRECH and ICRECD, Posted true, the totals the signed sums of
// the lines) and returns the number. Refuses, writing nothing, a location
// not in ICLOC ("Location does not exist."), an item not in ICITEM, a date
// that is no date, no lines, and figures beyond the columns.
std::int64_t writeOpeningDocument(db::Connection& connection, const OpeningDocument& document);

}  // namespace database

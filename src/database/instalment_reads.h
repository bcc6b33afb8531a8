#pragma once

#include "database/instalment_spread.h"

#include <QString>

#include <cstdint>

namespace db {
class Query;
}

namespace database {

// The statements the spread reads its rows by, for one customer or for a
// whole location: `filter` picks the rows (plans h, receipts r), `leading`
// goes before the order the spread takes them in.
QString receiptsSql(const QString& filter, const QString& leading);
QString instalmentsSql(const QString& filter, const QString& leading);

// Rows of those statements, and of plans: what a plan carries.
SpreadReceipt spreadReceipt(const db::Query& row);
StoredInstalment storedInstalment(const db::Query& row, std::int64_t location);
core::Decimal planCarries(const db::Query& row);

}  // namespace database

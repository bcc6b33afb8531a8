#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace db {

// Reading a column as the suite's types, whatever the driver handed back:
// text from SQLite and from PostgreSQL's numerics, QDate/QDateTime from
// PostgreSQL's dates. NULL reads as zero or an invalid date; text that is
// not of the type gives nullopt.
std::optional<core::Decimal> toDecimal(const QVariant& value);
// The same for a cell handed over as a whole number or a double (as
// db::CellReader takes them), without a QVariant.
std::optional<core::Decimal> wholeToDecimal(std::int64_t whole);
std::optional<core::Decimal> realToDecimal(double value);
// A cell handed over as UTF-8 text, as its QString would read.
std::optional<core::Decimal> textToDecimal(const char* utf8, qsizetype size);
std::optional<std::int64_t> toInteger(const QVariant& value);
std::optional<QDate> toDate(const QVariant& value);
std::optional<QDateTime> toDateTime(const QVariant& value);

}  // namespace db

#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QDateTime>

namespace db {

// The plain texts a value is stored and bound as: "-1234.5000",
// "2024-01-31", "2024-01-31 23:59:59" (".zzz" added when the milliseconds
// are not zero). SQLite keeps dates as this text, so it must sort and
// compare as the dates do; the space is what SQLite's datetime() writes.
// Each writes into `out` (kTextCapacity chars at least) and returns the length.
constexpr int kTextCapacity = 32;
int writeDecimal(core::Decimal value, char* out);
int writeDate(const QDate& date, char* out);
int writeDateTime(const QDateTime& dateTime, char* out);

}  // namespace db

/*
 * Writes decimals, dates and timestamps as fixed-form text into a buffer the caller owns. Each
 * writer moves an end pointer along and returns the length; no terminating zero is written, so
 * callers must pass the length on.
 */
#include "platform/db/sql_text.h"

#include <charconv>
#include <cstdint>

namespace db {

namespace {

// `value` in exactly `width` digits, zero-padded.
char* writeDigits(std::uint64_t value, int width, char* out)
{
    // Filled from the right, so 7 in width 2 gives "07"; digits beyond the width are dropped.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

}  // namespace

// Hand-written rather than through QString: this runs for every bound
// amount and date, and bulk inserts feel the difference.
int writeDecimal(core::Decimal value, char* out)
{
    char* end = out;
    const std::int64_t units = value.units();
    // Negated as unsigned, because the lowest int64 has no positive counterpart. For -1234.5000
    // the units are -12345000, and the magnitude splits into 1234 and 5000.
    const std::uint64_t magnitude = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
    if (units < 0)
        *end++ = '-';
    end = std::to_chars(end, out + kTextCapacity, magnitude / core::Decimal::kScale).ptr;
    *end++ = '.';
    end = writeDigits(magnitude % core::Decimal::kScale, core::Decimal::kPlaces, end);
    return int(end - out);
}

int writeDate(const QDate& date, char* out)
{
    char* end = writeDigits(std::uint64_t(date.year()), 4, out);
    *end++ = '-';
    end = writeDigits(std::uint64_t(date.month()), 2, end);
    *end++ = '-';
    end = writeDigits(std::uint64_t(date.day()), 2, end);
    return int(end - out);
}

int writeDateTime(const QDateTime& dateTime, char* out)
{
    // Date and time are taken as the value's own clock shows them, with no zone conversion.
    const QTime time = dateTime.time();
    char* end = out + writeDate(dateTime.date(), out);
    *end++ = ' ';
    end = writeDigits(std::uint64_t(time.hour()), 2, end);
    *end++ = ':';
    end = writeDigits(std::uint64_t(time.minute()), 2, end);
    *end++ = ':';
    end = writeDigits(std::uint64_t(time.second()), 2, end);
    // 7 milliseconds give ".007".
    if (time.msec() != 0) {
        *end++ = '.';
        end = writeDigits(std::uint64_t(time.msec()), 3, end);
    }
    return int(end - out);
}

}  // namespace db

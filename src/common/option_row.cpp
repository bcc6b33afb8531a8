/*
 * Reads typed columns from the query's current row. The required readers check for null first and
 * throw, while the others pass the column straight to the query.
 */
#include "common/option_row.h"

#include "core/error.h"
#include "platform/db/query.h"

namespace common {

namespace {

// The error number the suite reports for a null read into a typed value.
constexpr int kInvalidUseOfNull = 94;

}  // namespace

void OptionRow::requireValue(const QString& column) const
{
    // The table name serves only this message: a null Segment1 in ICSETUP reads "Invalid use of
    // Null (ICSETUP.Segment1)". Throwing before the read is what lets a caller's assignment be
    // skipped.
    if (row_.isNull(column))
        throw core::Error(QStringLiteral("Invalid use of Null (%1.%2)").arg(table_, column),
                          kInvalidUseOfNull);
}

QString OptionRow::text(const QString& column) const
{
    requireValue(column);
    return row_.text(column);
}

QString OptionRow::textOrEmpty(const QString& column) const
{
    return row_.text(column);
}

std::int64_t OptionRow::integer(const QString& column) const
{
    requireValue(column);
    return row_.integer(column);
}

std::int64_t OptionRow::integerOrZero(const QString& column) const
{
    return row_.integer(column);
}

core::Decimal OptionRow::decimal(const QString& column) const
{
    requireValue(column);
    return row_.decimal(column);
}

QDate OptionRow::date(const QString& column) const
{
    requireValue(column);
    return row_.date(column);
}

}  // namespace common

/*
 * Turns the texts typed into a payment line into the number, stored value and date that callers
 * need.
 */
#include "pos/payment/payment_line.h"

#include "core/date_formats.h"
#include "core/leading_number.h"

#include <algorithm>

namespace pos {

std::int64_t PaymentLine::payModeId() const
{
    return core::leadingNumber(modeId);
}

db::Value PaymentLine::storedNumber() const
{
    return number.trimmed().isEmpty() ? db::Value() : db::Value(number);
}

QDate PaymentLine::chequeDay() const
{
    return core::parseDayFirstDate(chequeDate.trimmed());
}

bool PaymentLine::hasChequeDate() const
{
    // Slashes, blanks and underscores are the empty mask, so "__/__/____" is no date but
    // "1_/__/____" is one.
    return std::any_of(chequeDate.begin(), chequeDate.end(), [](QChar c) {
        return !c.isSpace() && c != QLatin1Char('/') && c != QLatin1Char('_');
    });
}

}  // namespace pos

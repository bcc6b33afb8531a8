#pragma once

#include <QString>

#include <array>

namespace pos {

// The ticked weekdays, Sunday first, and their text of digits "1" (Sunday)
// to "7" (Saturday).
using WeeklyHolidays = std::array<bool, 7>;

// Ticks the days the text names; an empty text leaves the days as they
// are, any other text first unticks them all. Other characters name no day.
void checkHolidays(WeeklyHolidays& days, const QString& text);
// The digits of the ticked days in ascending order; empty for none.
QString holidaysText(const WeeklyHolidays& days);

}  // namespace pos

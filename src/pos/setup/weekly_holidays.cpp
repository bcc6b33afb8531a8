/*
 * Turns seven day flags into a text of digits and back, the digit being the array index plus one.
 * "71" ticks indexes 6 and 0 and is written back as "17". No ticked day gives an empty text, which
 * checkHolidays takes as "no change", not as "untick all".
 */
#include "pos/setup/weekly_holidays.h"

namespace pos {

void checkHolidays(WeeklyHolidays& days, const QString& text)
{
    if (text.isEmpty())
        return;
    days.fill(false);
    for (const QChar character : text)
        if (character >= '1' && character <= '7')
            days[character.unicode() - '1'] = true;
}

QString holidaysText(const WeeklyHolidays& days)
{
    QString text;
    for (std::size_t day = 0; day < days.size(); ++day)
        if (days[day])
            text += QChar('1' + int(day));
    return text;
}

}  // namespace pos

/*
 * Sets up a date field in one constructor, to which the other delegates with today's date.
 */
#include "widgets/date_picker.h"

#include <QCalendarWidget>

namespace widgets {

DatePicker::DatePicker(QWidget* parent) : DatePicker(QDate::currentDate(), parent) {}

DatePicker::DatePicker(QDate date, QWidget* parent) : QDateEdit(parent)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    setLocale(english);
    setDisplayFormat(QLatin1String(kDisplayFormat));
    // Must precede calendarWidget(), which returns null while the popup is off.
    setCalendarPopup(true);
    calendarWidget()->setLocale(english);
    setDate(date);
}

}  // namespace widgets

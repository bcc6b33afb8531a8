#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace core {

// The suite's fixed date texts. English month names and "/" or "-" whatever
// the workstation's locale, so screens, reports and exchanged files agree.
// A null or invalid date gives empty text.

QString displayDate(QDate date);           // "05-Jan-2026"
QString userLineDate(QDate date);          // "05-Jan-26", the main window's user line
QString reportDateDayFirst(QDate date);    // "05/01/2026"
QString reportDateMonthFirst(QDate date);  // "01/05/2026"
QString sysDate(QDate date);               // "20260105", the row stamp
QString isoDate(QDate date);               // "2026-01-05"
// "05-Jan-2026", followed by " 14:03:00" when the time is not midnight.
QString displayMoment(const QDateTime& moment);

// Reads "05-Jan-2026" (month in any case, day of one or two digits).
// Text that is not a real day gives an invalid QDate.
QDate parseDisplayDate(const QString& text);
// Reads "05/01/2026" (day and month of one or two digits).
QDate parseDayFirstDate(const QString& text);

}  // namespace core

/*
 * Formats dates as report text; an invalid date gives an empty string.
 */
#include "gl/reports/report_dates.h"

namespace gl {

QString reportDate(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace gl

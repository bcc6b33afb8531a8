/*
 * Pads month and day to two digits, so 5 March 2024 gives "03/05/2024"; an invalid date gives an
 * empty string.
 */
#include "widgets/report_date.h"

namespace widgets {

QString reportDate(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

}  // namespace widgets

/*
 * Lays a slip out as plain text lines in printing order. A slip with a location has 15 lines, one
 * without has 13: the blank line at the top and the location line come and go together.
 */
#include "pos/slips/temporary_slip.h"

#include <QLocale>

namespace pos {

QStringList temporarySlipLines(const TemporarySlip& slip)
{
    QStringList lines;
    if (slip.locationId)
        lines << QString();
    lines << QStringLiteral("Temporary Slip") << QString();
    if (slip.locationId)
        lines << QStringLiteral("Loc. ID : ") + QString::number(*slip.locationId);
    // The labels are padded to ten characters, colon and space included, so the values start in
    // the same column. A new label should keep that width.
    lines << QStringLiteral("Temp ID : ") + QString::number(slip.receiptId)
          << QStringLiteral("Date    : ") + QLocale().toString(slip.date, QLocale::ShortFormat)
          << QStringLiteral("Customer: ") + slip.customerId + QLatin1Char('-') + slip.customerName << QString()
          << QStringLiteral("Dear Customer,")
          << QStringLiteral("Please pay at cash counter Rs. ") + slip.amount.toPlainString();
    for (int feed = 0; feed < 5; ++feed)
        lines << QString();
    return lines;
}

}  // namespace pos

/*
 * Keeps the rules on a list of payment lines that differ by options or column: deletion, totals,
 * type names and accepted keys.
 */
#include "pos/payment/payment_lines.h"

#include "pos/setup/payment_mode.h"

namespace pos {

void PaymentLines::remove(int row)
{
    if (options_.deleteClearsAll)
        lines_.clear();
    else
        eraseOne(row);
}

PaymentTotals PaymentLines::totals() const
{
    PaymentTotals totals;
    for (const PaymentLine& line : lines_) {
        totals.total += line.amount;
        // Cash 100, card 50 and cash 20 give a total of 170 and a cash receivable of 120.
        if (line.modeType == payment_mode_type::Cash)
            totals.cashReceivable += line.amount;
    }
    return totals;
}

QString PaymentLines::modeTypeText(int modeType) const
{
    const QStringList& names = paymentModeTypes();
    // The type is an index into the names, so NotOfLocation (-1) must stay out and is shown as a
    // number.
    if (options_.namedModeTypes && modeType >= 0 && modeType < names.size())
        return names.at(modeType);
    return QString::number(modeType);
}

bool PaymentLines::acceptsKey(int column, QChar key)
{
    if (column != kModeIdColumn && column != kAmountColumn)
        return true;
    return key.unicode() == 8 || key == QLatin1Char('-') || key == QLatin1Char('.') ||
           (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
}

core::Decimal cashBalance(core::Decimal cashReceivable, const QString& cashReceivedText)
{
    return cashReceivable - core::Decimal::leading(cashReceivedText);
}

}  // namespace pos

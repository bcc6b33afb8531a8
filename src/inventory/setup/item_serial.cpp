/*
 * Works out item serials and generated codes as fixed-width digit text, without touching the
 * database. Both serial functions do their sums on integers and pad the result on the way out.
 */
#include "inventory/setup/item_serial.h"

#include "core/decimal.h"
#include "inventory/setup/item.h"

namespace inventory {

namespace {

QString lastDigits(QString text, int count)
{
    // Pads and cuts in one go: "5" with count 3 becomes "0005", then "005"; longer text loses its
    // leading characters.
    return text.prepend(QString(count, '0')).right(count);
}

QString fourDigits(std::int64_t number)
{
    return lastDigits(QString::number(number), 4);
}

}  // namespace

std::optional<QString> serialAfter(const std::optional<QString>& highest)
{
    if (!highest)
        return QStringLiteral("0001");
    bool whole = false;
    const std::int64_t number = highest->trimmed().toLongLong(&whole);
    if (!whole || number < 0)
        return std::nullopt;
    return fourDigits(number + 1);
}

std::optional<QString> steppedSerial(const QString& serial, int step)
{
    const std::int64_t number = core::Decimal::fromText(serial).round(0).truncated();
    // From "0002" a step of -1 gives "0001"; from "0001" or an empty box it gives nullopt.
    if (step < 0 && number <= 1)
        return std::nullopt;
    return fourDigits(number + step);
}

QString generatedCode(const QString& itemId, const QString& optionFour)
{
    return ownCode(itemId) + lastDigits(optionFour.trimmed(), 3);
}

}  // namespace inventory

/*
 * Checks one line of a sale against the rules and the stock, counting what the sale's other lines
 * already take. validateLine returns the first objection as text, or nullopt when the line passes.
 * The sums work in stock quantities, so lines of one item in different units add up correctly.
 */
#include "pos/sales/line_check.h"

#include "pos/pricing/sale_line.h"

namespace pos {

namespace {

using core::Decimal;

// Adds the stock quantity of the lines whose key equals the code, leaving out the row at index. An
// index outside the list, such as -1, leaves out none, and no match gives zero.
template <typename Key>
Decimal sumOtherLines(const std::vector<SaleLine>& lines, const QString& code, int index, Key key)
{
    Decimal sum;
    for (int row = 0; row < int(lines.size()); ++row) {
        if (row != index && key(lines[row]) == code)
            sum += lines[row].stockQty();
    }
    return sum;
}

}  // namespace

Decimal sumItemInOtherLines(const std::vector<SaleLine>& lines, const QString& itemId, int index)
{
    return sumOtherLines(lines, itemId, index, [](const SaleLine& line) { return line.itemCode; });
}

QHash<QString, Decimal> itemStockQuantities(const std::vector<SaleLine>& lines)
{
    QHash<QString, Decimal> wholes;
    // Lines are not filtered, so those with a blank item code gather under an entry of their own.
    for (const SaleLine& line : lines)
        wholes[line.itemCode] += line.stockQty();
    return wholes;
}

Decimal sumSerialInOtherLines(const std::vector<SaleLine>& lines, const QString& serialNo, int index)
{
    return sumOtherLines(lines, serialNo, index, [](const SaleLine& line) { return line.serialNo; });
}

std::optional<QString> validateLine(const std::vector<SaleLine>& lines, int index, const LineCheckRules& rules,
                                    const StockReader& stock)
{
    // at() throws std::out_of_range for an index outside the lines.
    const SaleLine& line = lines.at(index);
    if (!line.hasItem())
        return QStringLiteral("Invalid Input. Item Code code can not be blank.");
    if (line.unit.isEmpty())
        return QStringLiteral("Invalid Input. Unit can not be blank.");
    if (line.qty.isZero())
        return QStringLiteral("Invalid Input. Quantity can not be blank.");
    if (line.rate.isNegative())
        return QStringLiteral("Invalid Input. Rate can not be less than zero.");
    // Returns have a negative quantity and skip both balance checks, though they still need a
    // serial number where one is required.
    const bool sold = line.qty > Decimal();
    if (rules.serialRequired) {
        if (line.serialNo.isEmpty())
            return QStringLiteral("Invalid Input. Serial No. does not exist.");
        // One serial sells once: the other lines carrying it come off its balance.
        if (sold && line.stockQty() > stock(line.serialNo, true) - sumSerialInOtherLines(lines, line.serialNo, index))
            return QStringLiteral("Invalid Input. This Serialized Item has not in balance.");
    }
    // With 10 in stock and 7 on other lines, 3 are left: a line of 3 passes and one of 4 is
    // refused. The stock is not read when negative stock is allowed or the line is a return.
    if (!rules.negativeStockAllowed && sold &&
        line.stockQty() > stock(line.itemCode, false) - sumItemInOtherLines(lines, line.itemCode, index))
        return QStringLiteral("Invalid Input. Item has not in balance and Negative Inventory not allowed.");
    // The right to enter returns is tested last, so a return with another error reports that error
    // first.
    if (line.qty.isNegative() && !rules.saleReturnRight)
        return QStringLiteral("You dont have rights to enter/edit sale returns.");
    return std::nullopt;
}

}  // namespace pos

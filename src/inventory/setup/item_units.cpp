/*
 * Checks an item's units and keeps the stock unit, the one with factor 1, in step with them. The
 * same row check serves a single edited row and, through unitsMessage, the whole list at save, so
 * both apply the same rules. Nothing is stored here: the results are messages or values for the
 * caller.
 */
#include "inventory/setup/item_units.h"

namespace inventory {

namespace {

const QString kStockUnitMissing = QStringLiteral("One Unit must be define with conversion factor 1.");

// The cell's numeric value as the grid reads it: "1.0" is 1, text is 0.
core::Decimal cellNumber(const QString& text)
{
    return core::Decimal::fromText(text);
}

bool isStockFactor(const QString& factor)
{
    return cellNumber(factor) == core::Decimal(1);
}

}  // namespace

std::optional<core::Decimal> unitFactor(const QString& factor)
{
    // Stricter than cellNumber(): text that is not wholly a number is refused here instead of
    // counting as 0.
    const auto value = core::Decimal::parse(factor.trimmed());
    if (!value || *value <= core::Decimal(0))
        return std::nullopt;
    return value;
}

std::vector<UnitWarning> unitRowWarnings(const std::vector<ItemUnit>& units, int editedRow, const ItemUnit& edited)
{
    std::vector<UnitWarning> warnings;
    if (edited.unit.isEmpty())
        warnings.push_back({"Unit code can not be blank."});
    if (edited.factor.isEmpty())
        warnings.push_back({"Convertion code can not be blank."});
    else if (!unitFactor(edited.factor))
        warnings.push_back({"Conversion factor must be a number above 0."});
    // Compares with the other rows and stops at the first clash, so this loop adds at most one
    // warning. With -1 no row is skipped.
    for (int row = 0; row < int(units.size()); ++row) {
        if (row == editedRow)
            continue;
        if (units[row].unit.trimmed().compare(edited.unit.trimmed(), Qt::CaseInsensitive) == 0) {
            warnings.push_back({"Duplicate unit found."});
            break;
        }
        // Two rows with factors "1" and "1.0" clash, since the values are compared and not the
        // text.
        if (isStockFactor(units[row].factor) && isStockFactor(edited.factor)) {
            warnings.push_back({"Only one stock unit can be defined.", true});
            break;
        }
    }
    return warnings;
}

QString stockUnitAfter(const ItemUnit& accepted, const QString& stockUnit)
{
    return isStockFactor(accepted.factor) ? accepted.unit : stockUnit;
}

QString unitsMessage(const std::vector<ItemUnit>& units, const QString& stockUnit)
{
    if (stockUnit.isEmpty())
        return kStockUnitMissing;
    bool stockUnitFound = false;
    for (int row = 0; row < int(units.size()); ++row) {
        // Each row is passed with its own index, or it would be reported as a duplicate of itself.
        const auto warnings = unitRowWarnings(units, row, units[row]);
        if (!warnings.empty())
            return warnings.front().text;
        if (isStockFactor(units[row].factor)
            && units[row].unit.trimmed().compare(stockUnit.trimmed(), Qt::CaseInsensitive) == 0)
            stockUnitFound = true;
    }
    // With PCS at 1 and BOX at 12, the stock unit "pcs" passes, while "BOX" is refused because its
    // factor is not 1.
    return stockUnitFound ? QString() : kStockUnitMissing;
}

}  // namespace inventory

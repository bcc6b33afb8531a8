#include "inventory/assembly/assembly_checks.h"

namespace inventory::assembly {

namespace {

using core::Decimal;
using platform::MessageIcon;

// Stock units of every component whose item or serial (`field`) is `code`.
Decimal demandOf(const std::vector<AssemblyLine>& lines, const QString& code, QString AssemblyLine::*field)
{
    Decimal total;
    for (const AssemblyLine& line : lines)
        if (QString::compare(line.*field, code, Qt::CaseInsensitive) == 0)
            total += line.stockQuantity();
    return total;
}

// Which of the two stock checks failed for a row; nothing when both pass.
enum class Shortage { None, Serial, Item };

Shortage shortageOf(const std::vector<AssemblyLine>& components, std::size_t row, const StockRules& rules,
                    const StockOf& stockOf)
{
    const AssemblyLine& line = components[row];
    if (rules.errorOnEmptySerial &&
        demandOf(components, line.serialNo, &AssemblyLine::serialNo) > stockOf(line.serialNo, true))
        return Shortage::Serial;
    if (!rules.allowNegative && demandOf(components, line.itemId, &AssemblyLine::itemId) > stockOf(line.itemId, false))
        return Shortage::Item;
    return Shortage::None;
}

}  // namespace

std::optional<AssemblyRefusal> blankRefusal(const AssemblyLine& line, const StockRules& rules)
{
    if (line.description.isEmpty())
        return AssemblyRefusal{"Item Code code can not be blank."};
    if (line.unit.isEmpty())
        return AssemblyRefusal{"Unit can not be blank."};
    if (line.qty.isZero())
        return AssemblyRefusal{"Quantity can not be blank."};
    if (rules.errorOnEmptySerial && line.serialNo.isEmpty())
        return AssemblyRefusal{"Serial No. does not exist."};
    return std::nullopt;
}

std::optional<AssemblyRefusal> componentStockRefusal(const std::vector<AssemblyLine>& components, std::size_t row,
                                                     const StockRules& rules, const StockOf& stockOf)
{
    switch (shortageOf(components, row, rules, stockOf)) {
    case Shortage::Serial:
        return AssemblyRefusal{"This Serialized Item has not in balance."};
    case Shortage::Item:
        return AssemblyRefusal{"Item has not in balance and Negative Inventory not allowed."};
    case Shortage::None:
        break;
    }
    return std::nullopt;
}

std::optional<AssemblyRefusal> documentRefusal(const AssemblyDocument& document, const StockRules& rules,
                                               const StockOf& stockOf)
{
    for (std::size_t row = 0; row < document.components.size(); ++row) {
        const QString& itemId = document.components[row].itemId;
        switch (shortageOf(document.components, row, rules, stockOf)) {
        case Shortage::Serial:
            return AssemblyRefusal{"This Serialized Item " + itemId + " has not in balance."};
        case Shortage::Item:
            return AssemblyRefusal{"Item " + itemId + " has not in balance and Negative Inventory not allowed."};
        case Shortage::None:
            break;
        }
    }
    if (document.componentQty().isZero())
        return AssemblyRefusal{"Empty voucher can not be saved.", MessageIcon::Exclamation};
    if (document.producedQty().isZero())
        return AssemblyRefusal{"Produced qty can not be blank.", MessageIcon::Exclamation};
    return std::nullopt;
}

}  // namespace inventory::assembly

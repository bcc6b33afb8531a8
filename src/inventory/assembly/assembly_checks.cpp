/*
 * Decides whether an assembly line or a whole document may be kept, and answers with the first
 * refusal met or with nothing. The costing functions compare the components with the stock, which
 * they read through the caller's stockOf, and the code here puts their result into words.
 */
#include "inventory/assembly/assembly_checks.h"

namespace inventory::assembly {

using platform::MessageIcon;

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
    // The takes are built from all components, not from this row alone: with 5 in stock and
    // negative stock not allowed, two rows of 3 ask for 6 and the row is refused.
    const costing::Shortage shortage = costing::shortageOf(costing::stockTakes(components), row, rules, stockOf);
    if (shortage == costing::Shortage::None)
        return std::nullopt;
    return AssemblyRefusal{costing::shortageMessage(shortage)};
}

std::optional<AssemblyRefusal> componentShortageRefusal(const AssemblyDocument& document,
                                                        const costing::StockShortage& shortage)
{
    // The row is an index into the components, so the shortage must have been worked out from this
    // same document's list.
    const QString& itemId = document.components[shortage.row].itemId;
    switch (shortage.shortage) {
    case costing::Shortage::Serial:
        return AssemblyRefusal{"This Serialized Item " + itemId + " has not in balance."};
    case costing::Shortage::Item:
        return AssemblyRefusal{"Item " + itemId + " has not in balance and Negative Inventory not allowed."};
    case costing::Shortage::NoSerial:
        return AssemblyRefusal{costing::shortageMessage(shortage.shortage)};
    case costing::Shortage::None:
        break;
    }
    return std::nullopt;
}

std::optional<AssemblyRefusal> totalsRefusal(const AssemblyDocument& document)
{
    // The total is rounded to two places and signed, so 0.004 alone, or 5 and -5 together, count
    // as empty.
    if (document.componentQty().isZero())
        return AssemblyRefusal{"Empty voucher can not be saved.", MessageIcon::Exclamation};
    // Waste is left out of this sum, so a document that yields nothing but waste is refused.
    if (document.producedQty().isZero())
        return AssemblyRefusal{"Produced qty can not be blank.", MessageIcon::Exclamation};
    return std::nullopt;
}

std::optional<AssemblyRefusal> documentRefusal(const AssemblyDocument& document, const StockRules& rules,
                                               const StockOf& stockOf)
{
    // Stock comes before totals, so a shortage is what the user hears of when both fail.
    if (const auto shortage = costing::firstShortage(costing::stockTakes(document.components), rules, stockOf))
        return componentShortageRefusal(document, *shortage);
    return totalsRefusal(document);
}

}  // namespace inventory::assembly

/*
 * Turns what is wrong with a consumption into the refusal shown to the user, or into nothing when
 * it may pass. The header and blank checks look only at the values handed in, while the stock
 * check gets its quantities through the caller's stockOf. The wording of a shortage is kept apart
 * from the search for it, so that a save which finds one by another route tells it the same way.
 */
#include "inventory/movements/consumptions/consumption_checks.h"

namespace inventory::consumptions {

using platform::MessageIcon;

std::optional<ConsumptionRefusal> headerRefusal(const ConsumptionDocument& document)
{
    // A cost centre made of spaces only counts as empty.
    if (document.header.ccId.trimmed().isEmpty())
        return ConsumptionRefusal{"Empty cost center can not be allowed.", MessageIcon::Exclamation, {},
                                  ConsumptionField::CostCentre};
    if (document.header.locId == 0)
        return ConsumptionRefusal{"Empty location can not be allowed.", MessageIcon::Exclamation, {},
                                  ConsumptionField::Location};
    if (document.lines.empty())
        return ConsumptionRefusal{"Empty voucher can not be saved."};
    return std::nullopt;
}

std::optional<ConsumptionRefusal> blankRefusal(const ConsumptionLine& line)
{
    // The save sets the description from the item's row before this check, so an unknown item code
    // shows up here as an empty description.
    if (line.description.isEmpty())
        return ConsumptionRefusal{"Item Code code can not be blank.", MessageIcon::Critical};
    if (line.unit.isEmpty())
        return ConsumptionRefusal{"Unit can not be blank.", MessageIcon::Critical};
    return std::nullopt;
}

std::optional<ConsumptionRefusal> shortageRefusal(costing::Shortage shortage)
{
    if (shortage == costing::Shortage::None)
        return std::nullopt;
    return ConsumptionRefusal{costing::shortageMessage(shortage),
                              shortage == costing::Shortage::Serial ? MessageIcon::None : MessageIcon::Critical};
}

std::optional<ConsumptionRefusal> stockRefusal(const std::vector<ConsumptionLine>& lines, std::size_t row,
                                               bool errorOnEmptySerial, bool allowNegative, const StockOf& stockOf)
{
    return shortageRefusal(
        costing::shortageOf(costing::stockTakes(lines), row, {errorOnEmptySerial, allowNegative}, stockOf));
}

}  // namespace inventory::consumptions

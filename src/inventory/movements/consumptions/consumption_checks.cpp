#include "inventory/movements/consumptions/consumption_checks.h"

namespace inventory::consumptions {

namespace {

using core::Decimal;
using platform::MessageIcon;

// Stock units of every line whose item or serial (`field`) is `code`.
Decimal demandOf(const std::vector<ConsumptionLine>& lines, const QString& code, QString ConsumptionLine::*field)
{
    Decimal total;
    for (const ConsumptionLine& line : lines)
        if (QString::compare(line.*field, code, Qt::CaseInsensitive) == 0)
            total += line.stockQuantity();
    return total;
}

}  // namespace

std::optional<ConsumptionRefusal> headerRefusal(const ConsumptionDocument& document)
{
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
    if (line.description.isEmpty())
        return ConsumptionRefusal{"Item Code code can not be blank.", MessageIcon::Critical};
    if (line.unit.isEmpty())
        return ConsumptionRefusal{"Unit can not be blank.", MessageIcon::Critical};
    return std::nullopt;
}

std::optional<ConsumptionRefusal> stockRefusal(const std::vector<ConsumptionLine>& lines, std::size_t row,
                                               bool errorOnEmptySerial, bool allowNegative, const StockOf& stockOf)
{
    const ConsumptionLine& line = lines[row];
    if (errorOnEmptySerial) {
        if (line.serialNo.isEmpty())
            return ConsumptionRefusal{"Serial No. does not exist.", MessageIcon::Critical};
        if (demandOf(lines, line.serialNo, &ConsumptionLine::serialNo) > stockOf(line.serialNo, true))
            return ConsumptionRefusal{"This Serialized Item has not in balance.", MessageIcon::None};
    }
    if (allowNegative)
        return std::nullopt;
    if (demandOf(lines, line.itemId, &ConsumptionLine::itemId) > stockOf(line.itemId, false))
        return ConsumptionRefusal{"Item has not in balance and Negative Inventory not allowed.",
                                  MessageIcon::Critical};
    return std::nullopt;
}

}  // namespace inventory::consumptions

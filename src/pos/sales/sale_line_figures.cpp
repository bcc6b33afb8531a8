#include "pos/sales/sale_line_figures.h"

#include "pos/sales/sale_document.h"
#include "pos/sales/sale_stock.h"

namespace pos {

SaleLineFigures::SaleLineFigures(costing::ItemCost& itemCost, const SaleDocument& document)
    : itemCost_(itemCost), document_(document)
{
    for (const SaleLine& line : document.lines)
        if (!line.itemCode.isEmpty() && !positions_.contains(line.itemCode)) {
            positions_.insert(line.itemCode, items_.size());
            items_ << line.itemCode;
        }
}

costing::ItemCost::IssueFigures* SaleLineFigures::figuresOf(const QString& itemId, std::int64_t docNo)
{
    const qsizetype at = positions_.value(itemId, -1);
    if (at < 0)
        return nullptr;
    if (readAs_ != docNo) {
        figures_ = itemCost_.ItemFigures(document_.choices.docDate, items_, document_.choices.locId, kSaleTranType,
                                         int(docNo));
        readAs_ = docNo;
    }
    return &figures_[std::size_t(at)];
}

StockReader SaleLineFigures::stock(std::int64_t docNo)
{
    return [this, docNo, oneByOne = saleStock(itemCost_, document_.choices.locId, document_.choices.docDate,
                                              int(docNo))](const QString& code, bool isSerial) {
        const costing::ItemCost::IssueFigures* figures = isSerial ? nullptr : figuresOf(code, docNo);
        return figures ? figures->stock : oneByOne(code, isSerial);
    };
}

core::Decimal SaleLineFigures::cost(const QString& itemId, std::int64_t docNo)
{
    costing::ItemCost::IssueFigures* figures = figuresOf(itemId, docNo);
    if (figures && figures->cost)
        return *figures->cost;
    const core::Decimal cost =
        itemCost_.Cost(document_.choices.docDate, itemId, document_.choices.locId, kSaleTranType, int(docNo));
    // Layers are walked once an item.
    if (figures)
        figures->cost = cost;
    return cost;
}

}  // namespace pos

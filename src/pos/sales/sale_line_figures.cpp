/*
 * Gives the stock and cost of a sale's items from figures fetched for all of them together, and
 * asks the cost engine item by item only where those have no answer. Both paths use the sale's
 * date and location and the document number the caller passes.
 */
#include "pos/sales/sale_line_figures.h"

#include "pos/sales/sale_document.h"
#include "pos/sales/sale_stock.h"

namespace pos {

namespace {

// The codes are collected once, at construction, so an item added to the document later is not
// among them.
QStringList saleItems(const SaleDocument& document)
{
    QStringList items;
    for (const SaleLine& line : document.lines)
        items << line.itemCode;
    return items;
}

}  // namespace

// The engine and the document are held by reference and the fetch function captures this, so both
// must outlive the object and the object must stay where it was built.
SaleLineFigures::SaleLineFigures(costing::ItemCost& itemCost, const SaleDocument& document)
    : itemCost_(itemCost), document_(document),
      figures_(saleItems(document), [this](const QStringList& items, std::int64_t docNo) {
          return itemCost_.ItemFigures(document_.choices.docDate, items, document_.choices.locId, kSaleTranType,
                                       int(docNo));
      })
{
}

costing::ItemCost::IssueFigures* SaleLineFigures::figuresOf(const QString& itemId, std::int64_t docNo)
{
    return figures_.of(itemId, docNo);
}

StockReader SaleLineFigures::stock(std::int64_t docNo)
{
    // The reader captures this and must not outlive the object. Serial numbers skip the shared
    // figures and go straight to the one-by-one reader, as does a code without figures.
    return [this, docNo, oneByOne = saleStock(itemCost_, document_.choices.locId, document_.choices.docDate,
                                              int(docNo))](const QString& code, bool isSerial) {
        const costing::ItemCost::IssueFigures* figures = isSerial ? nullptr : figuresOf(code, docNo);
        return figures ? figures->stock : oneByOne(code, isSerial);
    };
}

core::Decimal SaleLineFigures::cost(const QString& itemId, std::int64_t docNo)
{
    // A null here means the sale does not hold the item; its cost is still worked out, but with
    // nowhere to keep it, so again on each call.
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

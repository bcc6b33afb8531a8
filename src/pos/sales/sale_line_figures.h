#pragma once

#include "core/decimal.h"
#include "costing/document_figures.h"
#include "costing/item_cost.h"
#include "pos/sales/line_check.h"

#include <QStringList>

#include <cstdint>

namespace pos {

class SaleDocument;

// The stock a sale's line checks read and the cost its lines are saved at,
// as the engine gives them for the sale numbered `docNo`: read for all the
// sale's items by one grouped statement and kept while the number stays,
// so a save that checks and then prices its lines reads the ledger once.
class SaleLineFigures {
public:
    SaleLineFigures(costing::ItemCost& itemCost, const SaleDocument& document);

    // The line checks' stock; serial numbers are read one at a time.
    StockReader stock(std::int64_t docNo);
    // The cost of one stock unit of the item.
    core::Decimal cost(const QString& itemId, std::int64_t docNo);

private:
    // The item's figures, nothing for a code the sale does not hold.
    costing::ItemCost::IssueFigures* figuresOf(const QString& itemId, std::int64_t docNo);

    costing::ItemCost& itemCost_;
    const SaleDocument& document_;
    costing::DocumentFigures figures_;
};

}  // namespace pos

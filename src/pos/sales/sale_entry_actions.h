#pragma once

#include "pos/sales/sale_document.h"
#include "pos/sales/sale_load.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pos {

// An open sales order's header and outstanding lines, taken into a sale.
struct SaleOrderTake {
    QString typeId;
    int customerId = 0;
    QString priceList;
    QString narration;
    std::vector<SaleLine> lines;
};

// What the sale screen asks of the sale store: the screen works the sale
// out, the store reads and writes the sale tables. An action not given
// does nothing (the save and the delete answer false, the loads nothing).
// A screen given none takes the sale store's on its own connection.
struct SaleEntryActions {
    // Checks, asks for the payment and saves the sale shown (a new sale when
    // docNo is 0); true when it was written.
    std::function<bool(const SaleDocument& sale)> save;
    std::function<std::optional<LoadedSale>(int locId, int docNo)> load;
    // The sale the last load showed; true when it was deleted.
    std::function<bool(const LoadedSale& loaded)> remove;
    std::function<std::optional<SaleOrderTake>(int locId, int orderNo)> takeOrder;
};

}  // namespace pos

#pragma once

#include "platform/db/saving_connection.h"
#include "pos/sales/sale_delete.h"
#include "pos/sales/sale_load.h"
#include "pos/sales/sale_save.h"

namespace pos {

// What the sale screen calls to write, read and delete its sales: the save
// on a connection of its own from the screen's, kept for its next saves,
// the load and the deletion
// on the screen's. The screen prints the slip (printSaleSlip) once a save
// has returned with a receipt, and shows saleSavedMessage.
class SaleStore {
public:
    SaleStore(db::Connection& screen, costing::ItemCost& itemCost) : screen_(screen), itemCost_(itemCost) {}

    SaleSaveResult save(const SaleSaveRequest& request) { return saveSale(saving_, itemCost_, request); }
    std::optional<LoadedSale> load(int locId, int docNo, const QString& user)
    {
        return loadSale(screen_, locId, docNo, user);
    }
    void remove(const LoadedSale& sale, const QString& user) { deleteSale(screen_, sale, user); }

private:
    db::Connection& screen_;
    db::SavingConnection saving_{screen_};
    costing::ItemCost& itemCost_;
};

}  // namespace pos

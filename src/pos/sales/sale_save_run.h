#pragma once

#include "pos/sales/sale_save.h"

#include <optional>

namespace pos {

// What the temporary slip prints of the screen's boxes.
struct SaleSlipBoxes {
    QString locationText;
    QString customerIdText;
    QString customerName;
};

// The save as the Save button runs it: a failure shows its description
// (stop icon, Retry and Cancel, the host's caption as title); Retry runs the
// whole save again, Cancel gives up with nothing written. Once the save has
// committed a receipt, the temporary slip is printed. Nothing when the save
// was given up; a result that is not saved when the edited sale was gone.
std::optional<SaleSaveResult> runSaleSave(db::SavingConnection& saving, costing::ItemCost& itemCost,
                                          const SaleSaveRequest& request, const SaleSlipBoxes& slip,
                                          const QString& hostCaption);

}  // namespace pos

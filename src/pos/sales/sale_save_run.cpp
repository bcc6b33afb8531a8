/*
 * Runs a save under the retry prompt, then prints the slip for its receipt. Printing stays outside
 * the retried part, so trouble with the slip cannot make the sale save again.
 */
#include "pos/sales/sale_save_run.h"

#include "platform/prompts/retry_run.h"
#include "pos/slips/slip_writer.h"

namespace pos {

std::optional<SaleSaveResult> runSaleSave(db::SavingConnection& saving, costing::ItemCost& itemCost,
                                          const SaleSaveRequest& request, const SaleSlipBoxes& slip,
                                          const QString& hostCaption)
{
    std::optional<SaleSaveResult> result;
    // Each try assigns the result afresh; after a true return it is set, which the code below
    // relies on.
    if (!platform::runWithRetry(hostCaption, [&] { result = saveSale(saving, itemCost, request); }))
        return std::nullopt;
    if (result->saved && result->recId != 0)
        printSaleSlip(saving.reads(),
                      {result->recId, request.payment.amountReceived, slip.locationText, slip.customerIdText,
                       slip.customerName, request.document->choices.docDate},
                      hostCaption);
    return result;
}

}  // namespace pos

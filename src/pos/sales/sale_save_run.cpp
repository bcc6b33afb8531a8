#include "pos/sales/sale_save_run.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "pos/slips/slip_writer.h"

namespace pos {

std::optional<SaleSaveResult> runSaleSave(db::Connection& screen, SaleSaveConnection& saving, costing::ItemCost& itemCost,
                                          const SaleSaveRequest& request, const SaleSlipBoxes& slip,
                                          const QString& hostCaption)
{
    for (;;) {
        try {
            const SaleSaveResult result = saveSale(screen, saving, itemCost, request);
            if (result.saved && result.recId != 0)
                printSaleSlip(screen,
                              {result.recId, request.payment.amountReceived, slip.locationText, slip.customerIdText,
                               slip.customerName, request.document->choices.docDate},
                              hostCaption);
            return result;
        } catch (const core::Error& error) {
            if (platform::Prompts::message(error.description(), hostCaption, platform::MessageIcon::Critical,
                                           platform::MessageButtons::RetryCancel) != platform::MessageAnswer::Retry)
                return std::nullopt;
        }
    }
}

}  // namespace pos

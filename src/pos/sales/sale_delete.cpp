/*
 * Removes a sale and what hangs on it within one transaction, the receipt and plan before the
 * document itself, then refreshes the instalment records that depend on it.
 */
#include "pos/sales/sale_delete.h"

#include "database/clear_installments.h"
#include "database/document_store.h"
#include "platform/db/transaction.h"
#include "pos/sales/sale_load.h"
#include "pos/sales/sale_store_plan.h"
#include "pos/sales/sale_store_receipt.h"

namespace pos {

void deleteSale(db::Connection& connection, const LoadedSale& sale, const QString& user)
{
    const SaleChoices& choices = sale.document.choices;
    const int locId = choices.locId;
    db::Transaction transaction(connection);
    refuseWhenSaleLocked(connection, locId, choices.docNo, user);
    // Not every sale has a receipt; one without goes straight on to its plan.
    if (const auto receipt = findSaleReceipt(connection, locId, choices.docNo))
        deleteSaleReceipt(connection, locId, *receipt);
    deleteSalePlan(connection, locId, choices.docNo);
    database::deleteDocumentWithin(connection, {QStringLiteral("PSSALEH"), QStringLiteral("PSSALED")},
                                   {{{QStringLiteral("LocID"), locId}}, choices.docNo});
    // Runs once this return is gone from the sale tables, so the sold sale's plan is refreshed
    // without it.
    if (sale.document.remarks.returnOfDocNo != 0)
        refreshPlanActivity(connection, locId, sale.document.remarks.returnOfDocNo);
    if (sale.document.kind.hireSale)
        database::ClearInstallments(connection, locId, choices.customerId);
    transaction.commit();
}

}  // namespace pos

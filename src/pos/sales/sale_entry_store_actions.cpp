/*
 * Links the sale entry screen to the store: it hands out the callbacks that save, load and delete
 * a sale or take over an order, and holds the save and order steps themselves. A save goes through
 * the sale checks, the payment dialog and then the save run, and ends with false at the first of
 * them that refuses, fails or is left unsaved. Nothing is sent to the save run before the payment
 * dialog reports itself saved.
 */
#include "pos/sales/sale_entry_screen.h"

#include "platform/prompts/prompts.h"
#include "pos/payment/payment.h"
#include "pos/sales/order_import.h"
#include "pos/sales/sale_delete.h"
#include "pos/sales/sale_save_run.h"
#include "widgets/screen_messages.h"

#include <QLineEdit>

namespace pos {

SaleEntryActions SaleEntryScreen::storeActions()
{
    // The load and delete callbacks keep this reference, so they stay on the connection that was
    // current here and must not outlive it or the screen. The save and order callbacks ask for
    // connection() again at each call.
    db::Connection& company = *connection();
    return {
        [this](const SaleDocument& sale) { return saveToStore(sale); },
        [this, &company](int locId, int docNo) { return loadSale(company, locId, docNo, auditUser()); },
        [this, &company](const LoadedSale& loaded) {
            return widgets::guarded(this, [&] { deleteSale(company, loaded, auditUser()); }, "Delete Error");
        },
        [this](int locId, int orderNo) { return orderFromStore(locId, orderNo); },
    };
}

bool SaleEntryScreen::saveToStore(const SaleDocument& sale)
{
    db::Connection& company = *connection();
    // A document number of 0 marks a sale not yet stored, so only another number counts as an
    // edit.
    const bool editing = sale.choices.docNo != 0;
    std::optional<SaleCheckRefusal> refusal;
    SaleChecks checks(company, inventory_, itemCost_);
    // A false from guarded ends the save here, so an empty refusal further down means the checks
    // ran through and found nothing.
    if (!widgets::guarded(this, [&] {
            refusal = checks.firstRefusal({&sale, editing, sale.remarks.returnOfDocNo, lineRules_, auditUser()});
        }))
        return false;
    if (refusal) {
        showRefusal(*refusal);
        return false;
    }

    const PaymentBounds bounds = paymentBounds(sale, sale.remarks.serviceCharges);
    Payment payment;
    payment.connection = &company;
    payment.saleLocId = sale.choices.locId;
    payment.saleDocNo = sale.choices.docNo;
    payment.editing = editing;
    payment.minReceivable = bounds.least;
    payment.maxReceivable = bounds.most;
    payment.showDialog();
    if (!payment.saved)
        return false;

    // The saving connection is kept from one save to the next and built anew only when the
    // screen's connection is another object than the one it reads on.
    if (!saving_ || &saving_->reads() != &company)
        saving_ = std::make_unique<db::SavingConnection>(company);
    SaleSaveRequest request;
    // The request points at the sale instead of copying it, so the sale must stay alive and
    // unchanged until runSaleSave returns.
    request.document = &sale;
    request.payment = {payment.amountReceived, payment.postDated, payment.payModes};
    request.editing = editing;
    request.singleUserReceipt = singleUserReceipt_;
    request.user = auditUser();
    request.saleReturnRight = lineRules_.saleReturnRight;
    const std::optional<SaleSaveResult> result =
        runSaleSave(*saving_, itemCost_, request, {txtLocID->text(), txtCustID->text(), txtCustName->text()},
                    window()->windowTitle());
    // No result ends the save without a further message from here, while a result that is not
    // saved is reported below.
    if (!result)
        return false;
    if (!result->saved) {
        widgets::reportFailure(this, "Document not found.");
        return false;
    }
    platform::Prompts::message(saleSavedMessage(*result), QStringLiteral("Save"), platform::MessageIcon::Information);
    return true;
}

void SaleEntryScreen::showRefusal(const SaleCheckRefusal& refusal)
{
    platform::Prompts::message(refusal.message, refusal.title.isEmpty() ? window()->windowTitle() : refusal.title,
                               refusal.icon);
    // Indexed by the number of the refusal's focus value, so the boxes must stand in that enum's
    // order; the null entry leaves the focus alone.
    QLineEdit* const focus[] = {nullptr, txtLocID, txtTypeID, txtCustID, txtSRDocNo};
    if (QLineEdit* box = focus[int(refusal.focus)]; box && box->isEnabled())
        box->setFocus();
}

std::optional<SaleOrderTake> SaleEntryScreen::orderFromStore(int locId, int orderNo)
{
    // The import works on a copy of the shown document, so only the fields picked out at the
    // return leave this method.
    SaleDocument order = documentShown();
    order.choices.locId = locId;
    const std::optional<ImportedOrder> imported =
        importOrder(*connection(), QString::number(orderNo), inventory_.currentDate(), order);
    if (!imported)
        return std::nullopt;
    return SaleOrderTake{order.choices.typeId, order.choices.customerId, order.choices.priceList, imported->narration,
                         order.lines};
}

}  // namespace pos

/*
 * Adds two sample receipts for one customer, completing the first and leaving the second as saved.
 * The checks that can end the work early all come before the first save, so a company lacking the
 * account or a customer gets no receipt at all.
 */
#include "pos/receipts/demo_payment_receipts.h"

#include "platform/db/query.h"
#include "pos/receipts/receipt_document.h"
#include "pos/receipts/receipt_store.h"

namespace pos {

void addPaymentReceiptsDemo(db::Connection& company)
{
    // Receipts of the sales demo's own are not the customers' payments.
    if (!db::scalar(company, "SELECT 1 FROM PSPYRECH WHERE DocNo = 0 OR DocNo IS NULL").isNull())
        return;
    const QVariant shop = db::scalar(company, "SELECT CurrentLocID FROM ICSETUP WHERE CurrentLocID <> 0");
    const std::int64_t locId = shop.isNull() ? 1 : shop.toLongLong();
    const QVariant account =
        db::scalar(company, "SELECT AccountID FROM PSCOLL WHERE LocID = ? AND TypeID = 'CRED'", {locId});
    if (account.isNull())
        return;
    // MIN answers with a null when no customer matches, which the next check catches.
    const QVariant customer =
        db::scalar(company, "SELECT MIN(SubAccID) FROM GLAMFSL WHERE AccountID = ?", {account.toString()});
    if (customer.isNull())
        return;
    ReceiptDocument receipt;
    receipt.locId = locId;
    receipt.docDate = QDate::currentDate();
    receipt.custLocId = locId;
    receipt.typeId = "CRED";
    receipt.custId = customer.toLongLong();
    receipt.lines.append({"1", "Cash", {}, {}, 1500, 0});
    ReceiptStore store(company, "ADMIN");
    const std::int64_t completed = store.save(receipt).second;
    // Completing needs the number that the save returned, so the save must come first.
    store.complete(locId, completed);
    // The same document is used again, so the second receipt carries the 1500 cash line as well as
    // this cheque of 2500.
    receipt.lines.append({"3", "Cheque", "CB-100245", receipt.docDate.toString("dd/MM/yyyy"), 2500, 2});
    store.save(receipt);
}

}  // namespace pos

/*
 * Seeds up to three adjustments by filling an Adjustment and passing it to AdjustmentStore, one
 * save after the other. The tests for existing adjustments, for a customer with a hire sale and
 * for his balance come before the first save, so stopping at one of them writes nothing. Each side
 * of the owing customer goes through splitSide, which reads his plan's shares again for the amount
 * in hand.
 */
#include "pos/adjustments/demo_adjustments.h"

#include "database/debtor_balance.h"
#include "platform/db/query.h"
#include "pos/adjustments/adjustment.h"
#include "pos/adjustments/adjustment_store.h"
#include "pos/adjustments/customer_side.h"

namespace pos {

namespace {

const core::Decimal kWrittenOff(150);
const core::Decimal kDiscounted(100);
const core::Decimal kTransferred(500);

AdjustmentSide splitSide(db::Connection& company, std::int64_t locId, std::int64_t customerId, core::Decimal amount)
{
    const AmountParts parts = customerShares(company, locId, "HIRE", customerId).split(amount);
    return {locId, "HIRE", customerId, parts.principal, parts.rent};
}

}  // namespace

void addAdjustmentsDemo(db::Connection& company)
{
    if (!db::scalar(company, "SELECT 1 FROM PSADJ").isNull())
        return;
    const QVariant shop = db::scalar(company, "SELECT CurrentLocID FROM ICSETUP WHERE CurrentLocID <> 0");
    const std::int64_t locId = shop.isNull() ? 1 : shop.toLongLong();
    const QVariant debtor = db::scalar(company, "SELECT MIN(CustID) FROM PSSALEH WHERE LocID = ? AND TypeID = 'HIRE'", {locId});
    if (debtor.isNull())
        return;
    const std::int64_t owing = debtor.toLongLong();
    const QVariant other = db::scalar(company, "SELECT MIN(CustID) FROM PSCUS WHERE LocID = ? AND TypeID = 'HIRE' AND CustID <> ?",
                                      {locId, static_cast<long long>(owing)});
    // The amounts are covered together: 150 + 100 + 500, so a balance of 749.99 stops here and 750
    // goes on.
    if (database::DebtorBalance(company, locId, "HIRE", owing) < kWrittenOff + kDiscounted + kTransferred)
        return;
    AdjustmentStore store(company);
    Adjustment writeOff;
    writeOff.locId = locId;
    writeOff.date = QDate::currentDate();
    writeOff.kind = AdjustmentKind::WriteOff;
    writeOff.amount = kWrittenOff;
    writeOff.first = splitSide(company, locId, owing, kWrittenOff);
    store.save(writeOff, "ADMIN");
    // The copy brings location and date along; kind, amount and split must be set again for each
    // new adjustment.
    Adjustment discount = writeOff;
    discount.kind = AdjustmentKind::Discount;
    discount.amount = kDiscounted;
    discount.first = splitSide(company, locId, owing, kDiscounted);
    store.save(discount, "ADMIN");
    // Without a second customer the write-off and discount above stay saved.
    if (other.isNull())
        return;
    Adjustment transfer = writeOff;
    transfer.kind = AdjustmentKind::Transfer;
    transfer.amount = kTransferred;
    // The receiving side has no plan: all of it is principal, typed by hand.
    transfer.first = {locId, "HIRE", other.toLongLong(), kTransferred, 0};
    transfer.second = splitSide(company, locId, owing, kTransferred);
    store.save(transfer, "ADMIN");
}

}  // namespace pos

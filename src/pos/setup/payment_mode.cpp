/*
 * Supplies the mode type names and tests a payment mode before saving, reporting the first
 * failure: description, then account, then sub account.
 */
#include "pos/setup/payment_mode.h"

namespace pos {

const QStringList& paymentModeTypes()
{
    // A mode's type is stored as a position in this list, so reordering it changes what saved rows
    // mean.
    static const QStringList types{"Cash", "Credit Card", "Cheque"};
    return types;
}

QString paymentModeRefusal(const PaymentMode& mode, bool needsSubAccount)
{
    if (mode.description.isEmpty())
        return "Please enter payment mode description.";
    if (mode.accountId.isEmpty())
        return "Please enter payment mode account code.";
    if (needsSubAccount && mode.subAccId == 0)
        return "Please enter sub account code.";
    return {};
}

}  // namespace pos

/*
 * Clears the saved mark, then runs the modal dialog on this object.
 */
#include "pos/payment/payment.h"

#include "pos/payment/payment_dialog.h"

namespace pos {

void Payment::showDialog()
{
    saved = false;
    PaymentDialog dialog(*this);
    dialog.exec();
}

}  // namespace pos

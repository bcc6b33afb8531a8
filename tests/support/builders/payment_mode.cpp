/*
 * Collects a PSRECTYP row that starts with its location, id and ModeType and is written on
 * insert(); addPaymentMode does both in one call.
 */
#include "support/builders/payment_mode.h"

namespace testsupport {

PaymentMode::PaymentMode(int locId, int payModeId, int modeType)
    : RowBuilder(TableRow(QStringLiteral("PSRECTYP"), {{"LocID", locId}, {"PayModeID", payModeId}, {"ModeType", modeType}}))
{
}

PaymentMode& PaymentMode::description(const QString& text) { return set("Descp", text); }

PaymentMode& PaymentMode::account(const QString& accountId, int subAccId)
{
    return set("AccountID", accountId).set("SubAccID", subAccId);
}

void addPaymentMode(db::Connection& connection, int locId, int payModeId, const QString& description, int modeType)
{
    // The description comes before the mode type in this call; AccountID and SubAccID are left
    // unset.
    PaymentMode(locId, payModeId, modeType).description(description).insert(connection);
}

}  // namespace testsupport

/*
 * Maps PaymentMode to PSRECTYP rows, found by location and mode number together. Both writers open
 * a transaction and commit as their last step, so a throw on the way skips the commit.
 */
#include "pos/setup/payment_mode_store.h"

#include "database/row_stamps.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "pos/setup/setup_references.h"

namespace pos {

std::optional<PaymentMode> PaymentModeStore::find(std::int64_t locId, std::int64_t payModeId) const
{
    db::Query query(connection_, "SELECT * FROM PSRECTYP WHERE LocID = ? AND PayModeID = ?");
    query.exec({static_cast<long long>(locId), static_cast<long long>(payModeId)});
    if (!query.next())
        return std::nullopt;
    // Filled by position, so the values must follow the field order of PaymentMode.
    return PaymentMode{query.integer("LocID"),  query.integer("PayModeID"), query.text("Descp"),
                       query.text("AccountID"), query.integer("SubAccID"),  int(query.integer("ModeType"))};
}

void PaymentModeStore::save(const PaymentMode& mode)
{
    db::Transaction transaction(connection_);
    // Location and mode number go in as the key, apart from the stamped fields, so saving the same
    // pair twice rewrites one row instead of adding a second.
    db::RowWriter(connection_, "PSRECTYP")
        .upsert(database::stamped(connection_,
                                  {{"Descp", mode.description},
                                   {"AccountID", mode.accountId},
                                   {"SubAccID", static_cast<long long>(mode.subAccId)},
                                   {"ModeType", mode.modeType}},
                                  {.dbId = "dbID"}),
                {{"LocID", static_cast<long long>(mode.locId)}, {"PayModeID", static_cast<long long>(mode.payModeId)}});
    transaction.commit();
}

void PaymentModeStore::remove(std::int64_t locId, std::int64_t payModeId)
{
    db::Transaction transaction(connection_);
    // Must precede the delete: it throws while the mode is still named, and the row then stays.
    refuseWhileNamed(connection_, QString("The payment mode %1 of location %2").arg(payModeId).arg(locId),
                    paymentModeReferences(locId, payModeId));
    db::execute(connection_, "DELETE FROM PSRECTYP WHERE LocID = ? AND PayModeID = ?",
                {static_cast<long long>(locId), static_cast<long long>(payModeId)});
    transaction.commit();
}

}  // namespace pos

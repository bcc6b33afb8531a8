/*
 * Fills payment lines from the database in two ways: one line at a time from the mode number it
 * holds, and a whole stored receipt through one joined query. Both write the mode's description
 * and type, the first through PaymentModeStore and the second from the joined columns.
 */
#include "pos/payment/stored_payment_lines.h"

#include "core/date_formats.h"
#include "platform/db/query.h"
#include "pos/setup/payment_mode_store.h"

namespace pos {

void lookUpPaymentMode(db::Connection& connection, std::int64_t location, PaymentLine& line)
{
    if (line.modeId.trimmed().isEmpty()) {
        line.modeDescription.clear();
        return;
    }
    const auto mode = PaymentModeStore(connection).find(location, line.payModeId());
    // An unknown mode empties the description, so no text of an earlier number stays beside the
    // new one.
    line.modeDescription = mode ? mode->description : QString();
    line.modeType = mode ? mode->modeType : payment_mode_type::NotOfLocation;
}

PaymentLines salePaymentLines(db::Connection& connection, std::int64_t location, std::int64_t saleDocNo,
                              PaymentLinesOptions options)
{
    db::Query query(connection, QStringLiteral(
        "SELECT d.PayModeID, m.Descp AS ModeDescp, d.Descp, d.PDCDate, d.Amount, m.ModeType"
        " FROM PSPYRECD d"
        " JOIN PSRECTYP m ON m.LocID = d.LocID AND m.PayModeID = d.PayModeID"
        " WHERE d.LocID = ? AND d.RecID = (SELECT MIN(h.RecID) FROM PSPYRECH h WHERE h.LocID = ? AND h.DocNo = ?)"
        " ORDER BY d.DetID"));
    // The location is bound twice, for the detail rows and for the subquery. MIN gives NULL when
    // no receipt carries the sale's number; the comparison then matches no row and the result has
    // no lines.
    query.exec({location, location, saleDocNo});
    PaymentLines lines(options);
    while (query.next()) {
        PaymentLine line;
        line.modeId = QString::number(query.integer(QStringLiteral("PayModeID")));
        line.modeDescription = query.text(QStringLiteral("ModeDescp"));
        line.number = query.text(QStringLiteral("Descp"));
        line.chequeDate = core::reportDateDayFirst(query.date(QStringLiteral("PDCDate")));
        line.amount = query.decimal(QStringLiteral("Amount"));
        line.modeType = static_cast<int>(query.integer(QStringLiteral("ModeType")));
        lines.append(line);
    }
    return lines;
}

}  // namespace pos

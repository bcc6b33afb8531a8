#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace duplex {

// One source line with its header, as the selection list holds it; a null
// column stays a null QVariant.
struct VoucherLine {
    std::int64_t detId = 0;
    QString bookId;
    std::int32_t configId = 0;
    std::int64_t docNo = 0;
    int docMonth = 0;
    QDate docDate;
    QVariant auditUser;
    QVariant auditTime;
    int posted = 0;
    QVariant sysDate;
    std::int32_t dbId = 0;
    QVariant locId;
    std::int64_t detailId = 0;
    QString accountId;
    std::int64_t subAccId = 0;
    QVariant narration;
    core::Decimal amount;
    QVariant chequeNo;
};

// The lines of the vouchers dated from `from` to `to`, by voucher then line.
std::vector<VoucherLine> readSourceLines(db::Connection& source, const QDate& from, const QDate& to);

// Copies the vouchers of `lines` (adjacent lines of one DetID are one
// voucher) into the destination in one transaction: each gets the next
// number of its period there (vouchers of one period in their order), the
// destination's DbID and ids of the destination's band. Headers are written
// first, then the lines many to a statement. Throws core::Error ("Nothing
// to Save." for no lines; "Account 11-001-0001 not found." and the like for
// a book, configuration, account or sub-ledger account the destination
// lacks); nothing stays after a failure. `progress` hears
// each line as it is queued; the commit follows the last. Returns the
// count of vouchers.
int copyVouchers(db::Connection& destination, const std::vector<VoucherLine>& lines,
                 const std::function<void(int done, int count)>& progress = {});

}  // namespace duplex

/*
 * Fills the voucher tables with generated headers and lines through two batched inserts, dates and
 * books coming from the caller's functions.
 */
#include "bench_vouchers.h"

#include "batch_insert.h"

#include "platform/db/transaction.h"

namespace bench {

void writeVouchers(db::Connection& company, int vouchers, int linesPerVoucher, const VoucherPlacing& placing)
{
    db::Transaction transaction(company);
    bench::BatchInsert headers(company, "GLTRH", {"DetID", "BookID", "DocNo", "DocMonth", "DocDate", "SysDate", "DbID"});
    bench::BatchInsert lines(company, "GLTRD", {"DetailID", "DetID", "AccountID", "Narration", "Amount"});
    for (int voucher = 1; voucher <= vouchers; ++voucher) {
        const qint64 detId = 1000000000LL + voucher;
        const QDate day = placing.day(voucher);
        headers.add({detId, placing.book(voucher), voucher, day.month(), day, "20260105", 1});
        // Line ids run on across vouchers: with 3 lines each, voucher 2 starts at 1000000004. An
        // even count of lines sums to zero, an odd one to 25.
        for (int line = 0; line < linesPerVoucher; ++line)
            lines.add({1000000000LL + (voucher - 1) * linesPerVoucher + line + 1, detId,
                       QStringLiteral("1010%1").arg(line), QStringLiteral("Line %1").arg(line),
                       core::Decimal(line % 2 == 0 ? 25 : -25)});
    }
    // Left to the destructors, the last rows would be written after the commit.
    headers.flush();
    lines.flush();
    transaction.commit();
}

}  // namespace bench

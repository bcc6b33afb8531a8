#pragma once

#include "gl/accountposting/voucher_line.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace db {
class Connection;
}

namespace gl::accountposting {

class StatementCache;

// The header of the voucher a document gets.
struct PostedVoucherHeader {
    QString bookId;
    QDate docDate;
    QString auditUser;
    // The voucher the document names (0 when none).
    std::int64_t linkDetId = 0;
};

// A statement of the caller's written with the voucher, e.g. the update
// that links its document: the voucher's DetID bound first, then `values`.
// On PostgreSQL it goes in one round trip with the lines.
struct WrittenAlong {
    QString sql;
    std::vector<db::Value> values;
};

// The voucher as written: its DetID and number.
struct WrittenVoucher {
    std::int64_t detId = 0;
    std::int64_t docNo = 0;
};

// Writes one document's voucher inside the caller's transaction. A linked
// voucher of the same book is rewritten in place: it keeps its DetID, and
// its number unless that is 0 or the voucher moves to another month or
// year (the new month may hold the number already). Without one, a new
// header is added under a new DetID and the next number of its period; a
// voucher of another book is left alone. Old lines go, the given lines
// follow in order with new DetailIDs, their narrations cut to 100
// characters and their amounts at 2 decimals. The statements are kept in
// `statements` when given; `along` is run with the lines when given.
WrittenVoucher writePostedVoucher(db::Connection& company, const PostedVoucherHeader& header,
                                  const std::vector<VoucherLine>& lines, StatementCache* statements = nullptr,
                                  const WrittenAlong* along = nullptr);

}  // namespace gl::accountposting

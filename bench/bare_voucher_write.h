#pragma once

#include "bare_statement.h"

#include "database/gl_new_doc_no.h"
#include "database/voucher_ids.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace bench {

// A voucher's header of the shared ledger, as a save stamps it.
struct BareVoucherHeader {
    database::VoucherPeriod period;
    QDate date;
    QString user;
    QDateTime auditTime;
    QString sysDate;
};

// Vouchers written bare into a shared ledger, as every save there must: the
// ids from the company's counter rows (header and lines raised by one
// statement, the database id for the stamp read with them; on PostgreSQL
// the same statement takes the period's numbering lock, without which two
// saves could read one number), the header numbered highest plus one in its
// period by its own insert (read by the number index), the lines by one
// multi-row insert, on PostgreSQL riding with the header's. Raw statements
// on the connection's own handle, prepared once; run inside the voucher's
// transaction.
class BareVoucherWriter {
public:
    // `lineColumns`: GLTRD's columns after DetailID and DetID; `mostLines`
    // the most lines a voucher has.
    BareVoucherWriter(db::Connection& connection, const QStringList& lineColumns, int mostLines);

    // Each line's values in the order of `lineColumns`.
    void write(const BareVoucherHeader& header, const std::vector<std::vector<db::Value>>& lines);

    // The same in two steps, for a writer that marks its document with the
    // voucher's id before the voucher is written.
    database::NewVoucherIds takeIds(const BareVoucherHeader& header, int lineCount);
    void write(const BareVoucherHeader& header, const database::NewVoucherIds& ids,
               const std::vector<std::vector<db::Value>>& lines);

private:
    db::Connection& connection_;
    BareStatement raiseIds_;
    BareStatement numberedHeader_;
    BareInsert lines_;
    std::vector<db::Value> line_;
};

}  // namespace bench

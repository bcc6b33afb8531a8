#include "gl/accountposting/voucher_writer.h"

#include "database/gl_new_doc_no.h"
#include "database/row_stamps.h"
#include "database/voucher_ids.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"

#include <optional>

namespace gl::accountposting {

namespace {

long long postedVoucherId(std::int64_t value)
{
    return static_cast<long long>(value);
}

struct LinkedVoucher {
    std::int64_t docNo = 0;
    int month = 0;
    int year = 0;
};

std::optional<LinkedVoucher> linkedVoucher(db::Connection& company, const PostedVoucherHeader& header)
{
    if (header.linkDetId == 0)
        return std::nullopt;
    db::Query query(company, QStringLiteral("SELECT DocNo, DocDate FROM GLTRH WHERE DetID = ? AND BookID = ?"));
    query.exec({postedVoucherId(header.linkDetId), header.bookId});
    if (!query.next())
        return std::nullopt;
    const QDate date = query.date(QStringLiteral("DocDate"));
    return LinkedVoucher{query.integer(QStringLiteral("DocNo")), date.month(), date.year()};
}

db::Fields postedHeaderFields(db::Connection& company, const PostedVoucherHeader& header)
{
    return database::stamped(company,
                             {{QStringLiteral("BookID"), header.bookId},
                              {QStringLiteral("ConfigID"), 0},
                              {QStringLiteral("DocMonth"), header.docDate.month()},
                              {QStringLiteral("DocDate"), header.docDate},
                              {QStringLiteral("Posted"), 0}},
                             {.auditUser = QStringLiteral("AuditUser"), .auditTime = QStringLiteral("AuditTime")},
                             header.auditUser);
}

// A header under the next number of its period, with the DetID given.
std::int64_t insertNumberedHeader(db::Connection& company, const PostedVoucherHeader& header, std::int64_t detId,
                                  const db::Fields& fields)
{
    const database::VoucherPeriod period{header.bookId, 0, header.docDate.month(), header.docDate.year()};
    db::RowWriter headers(company, QStringLiteral("GLTRH"));
    return database::insertVoucherWithNextNumber(company, period, [&](std::int64_t number) {
        db::Fields row{{QStringLiteral("DetID"), postedVoucherId(detId)},
                       {QStringLiteral("DocNo"), postedVoucherId(number)}};
        row.insert(row.end(), fields.begin(), fields.end());
        headers.insert(row);
    });
}

WrittenVoucher writePostedHeader(db::Connection& company, const PostedVoucherHeader& header)
{
    const db::Fields fields = postedHeaderFields(company, header);
    const auto linked = linkedVoucher(company, header);
    if (!linked) {
        const std::int64_t detId = database::takeVoucherIds(company, database::VoucherId::Header);
        return {detId, insertNumberedHeader(company, header, detId, fields)};
    }
    const bool keepsNumber = linked->docNo != 0 && linked->month == header.docDate.month() &&
                             linked->year == header.docDate.year();
    if (keepsNumber) {
        db::RowWriter(company, QStringLiteral("GLTRH")).update(fields, {{QStringLiteral("DetID"), postedVoucherId(header.linkDetId)}});
        return {header.linkDetId, linked->docNo};
    }
    db::execute(company, QStringLiteral("DELETE FROM GLTRH WHERE DetID = ?"), {postedVoucherId(header.linkDetId)});
    return {header.linkDetId, insertNumberedHeader(company, header, header.linkDetId, fields)};
}

}  // namespace

WrittenVoucher writePostedVoucher(db::Connection& company, const PostedVoucherHeader& header,
                                  const std::vector<VoucherLine>& lines)
{
    const WrittenVoucher voucher = writePostedHeader(company, header);
    db::execute(company, QStringLiteral("DELETE FROM GLTRD WHERE DetID = ?"), {postedVoucherId(voucher.detId)});
    if (lines.empty())
        return voucher;
    std::int64_t detailId = database::takeVoucherIds(company, database::VoucherId::Line, static_cast<int>(lines.size()));
    db::Query insert(company, QStringLiteral("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, Amount)"
                                             " VALUES (?, ?, ?, ?, ?, ?)"));
    for (const VoucherLine& line : lines)
        insert.exec({postedVoucherId(detailId++), postedVoucherId(voucher.detId), line.accountId, line.subAccountId,
                     line.narration.left(100), roundedLine(line.amount)});
    return voucher;
}

}  // namespace gl::accountposting

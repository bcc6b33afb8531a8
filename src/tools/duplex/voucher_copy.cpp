#include "tools/duplex/voucher_copy.h"

#include "core/error.h"
#include "database/database_id.h"
#include "database/gl_new_doc_no.h"
#include "database/voucher_ids.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace duplex {

namespace {

db::Value nullable(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return value.toString();
}

std::int64_t copyHeader(db::Connection& destination, const VoucherLine& line, std::int32_t dbId)
{
    const std::int64_t detId = database::takeVoucherIds(destination, database::VoucherId::Header, 1, dbId);
    const database::VoucherPeriod period{line.bookId, line.configId, line.docMonth, line.docDate.year()};
    database::insertVoucherWithNextNumber(destination, period, [&](std::int64_t number) {
        db::executePrepared(destination,
                            QStringLiteral("INSERT INTO GLTRH (DetID, BookID, ConfigID, DocNo, DocMonth, DocDate, AuditUser,"
                                           " AuditTime, Posted, SysDate, DbID, LocID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {detId, line.bookId, line.configId, number, line.docMonth, line.docDate,
                             nullable(line.auditUser), nullable(line.auditTime), line.posted, nullable(line.sysDate),
                             dbId, line.locId.isNull() ? db::Value() : db::Value(line.locId.toLongLong())});
    });
    return detId;
}

}  // namespace

std::vector<VoucherLine> readSourceLines(db::Connection& source, const QDate& from, const QDate& to)
{
    db::Query query(source, QStringLiteral("SELECT h.DetID, h.BookID, h.ConfigID, h.DocNo, h.DocMonth, h.DocDate, h.AuditUser,"
                                           " h.AuditTime, h.Posted, h.SysDate, h.DbID, h.LocID, d.DetailID, d.AccountID,"
                                           " d.SubAccID, d.Narration, d.Amount, d.ChequeNo"
                                           " FROM GLTRH h JOIN GLTRD d ON d.DetID = h.DetID"
                                           " WHERE h.DocDate BETWEEN ? AND ? ORDER BY h.DetID, d.DetailID"));
    query.streamRows().exec({from, to});
    std::vector<VoucherLine> lines;
    const auto nullOr = [&](const char* column) {
        return query.isNull(QLatin1String(column)) ? QVariant() : query.value(QLatin1String(column));
    };
    while (query.next()) {
        VoucherLine line;
        line.detId = query.integer(QStringLiteral("DetID"));
        line.bookId = query.text(QStringLiteral("BookID"));
        line.configId = std::int32_t(query.integer(QStringLiteral("ConfigID")));
        line.docNo = query.integer(QStringLiteral("DocNo"));
        line.docMonth = int(query.integer(QStringLiteral("DocMonth")));
        line.docDate = query.date(QStringLiteral("DocDate"));
        line.auditUser = nullOr("AuditUser");
        line.auditTime = query.isNull(QStringLiteral("AuditTime")) ? QVariant() : QVariant(query.dateTime(QStringLiteral("AuditTime")));
        line.posted = int(query.integer(QStringLiteral("Posted")));
        line.sysDate = nullOr("SysDate");
        line.dbId = std::int32_t(query.integer(QStringLiteral("DbID")));
        line.locId = nullOr("LocID");
        line.detailId = query.integer(QStringLiteral("DetailID"));
        line.accountId = query.text(QStringLiteral("AccountID"));
        line.subAccId = query.integer(QStringLiteral("SubAccID"));
        line.narration = nullOr("Narration");
        line.amount = query.decimal(QStringLiteral("Amount"));
        line.chequeNo = nullOr("ChequeNo");
        lines.push_back(std::move(line));
    }
    return lines;
}

int copyVouchers(db::Connection& destination, const std::vector<VoucherLine>& lines,
                 const std::function<void(int, int)>& progress)
{
    if (lines.empty())
        throw core::Error(QStringLiteral("Nothing to Save."));
    db::Transaction transaction(destination);
    const std::int32_t dbId = database::getDbId(destination);
    if (dbId == 0)
        throw core::Error(QStringLiteral("The destination company has no database id (DbID of GLSetup)."));
    std::int64_t lastSource = 0;
    std::int64_t header = 0;
    int vouchers = 0;
    int done = 0;
    for (const VoucherLine& line : lines) {
        if (line.detId != lastSource || header == 0) {
            lastSource = line.detId;
            header = copyHeader(destination, line, dbId);
            ++vouchers;
        }
        db::executePrepared(destination,
                            QStringLiteral("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Narration, ChequeNo, Amount)"
                                           " VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {database::takeVoucherIds(destination, database::VoucherId::Line, 1, dbId), header,
                             line.accountId, line.subAccId, nullable(line.narration), nullable(line.chequeNo),
                             line.amount});
        if (progress)
            progress(++done, int(lines.size()));
    }
    transaction.commit();
    return vouchers;
}

}  // namespace duplex

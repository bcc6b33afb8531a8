/*
 * Reads voucher lines joined with their headers from one company and writes them to another as new
 * vouchers. The lines must keep together by DetID, since a change of DetID marks the next voucher.
 * The write is one transaction: check what the lines refer to, reserve header ids, write the
 * headers with new numbers, then reserve line ids and write the lines. Source ids and document
 * numbers are replaced, while dates, texts and amounts are carried over.
 */
#include "tools/duplex/voucher_copy.h"

#include "core/error.h"
#include "database/database_id.h"
#include "database/gl_new_doc_no.h"
#include "database/input_checks.h"
#include "database/voucher_ids.h"
#include "platform/db/batch_insert.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <map>
#include <tuple>

namespace duplex {

namespace {

// Keeps a null apart from an empty text by giving an empty db::Value. A date-time keeps its type,
// and other values travel as text.
db::Value nullable(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return value.toString();
}

// The vouchers of the lines: runs of adjacent lines of one DetID.
struct SourceVoucher {
    // Index into the lines. The voucher runs to the firstLine of the next one, or to the end of
    // the lines for the last.
    std::size_t firstLine = 0;
    std::int64_t detId = 0;  // in the destination
};

// Book, configuration, month and year.
using PeriodKey = std::tuple<QString, std::int32_t, int, int>;

// Expects each voucher to have its destination detId already, because the header rows store it.
void writeHeaders(db::Connection& destination, const std::vector<VoucherLine>& lines,
                  const std::vector<SourceVoucher>& vouchers, std::int32_t dbId)
{
    // Numbers count per period in source order; one number query and one
    // run of rows for each period.
    std::map<PeriodKey, std::vector<std::size_t>> periods;
    for (std::size_t index = 0; index < vouchers.size(); ++index) {
        const VoucherLine& line = lines[vouchers[index].firstLine];
        // The year comes from the document date, the month from DocMonth as stored. Appending the
        // indexes in order is what makes the numbers follow the source order within a period.
        periods[{line.bookId, line.configId, line.docMonth, line.docDate.year()}].push_back(index);
    }
    for (const auto& [key, members] : periods) {
        const auto& [bookId, configId, month, year] = key;
        const database::VoucherPeriod period{bookId, configId, month, year};
        // The callback receives the first number for the period and counts on from it: with 12 and
        // three vouchers the rows get 12, 13 and 14. The batch and the counter are made inside, so
        // each call starts afresh.
        database::insertVoucherWithNextNumber(destination, period, [&](std::int64_t first) {
            db::BatchInsert headers(destination, QStringLiteral("GLTRH"),
                                    {QStringLiteral("DetID"), QStringLiteral("BookID"), QStringLiteral("ConfigID"),
                                     QStringLiteral("DocNo"), QStringLiteral("DocMonth"), QStringLiteral("DocDate"),
                                     QStringLiteral("AuditUser"), QStringLiteral("AuditTime"), QStringLiteral("Posted"),
                                     QStringLiteral("SysDate"), QStringLiteral("DbID"), QStringLiteral("LocID")});
            std::int64_t number = first;
            for (const std::size_t index : members) {
                const VoucherLine& line = lines[vouchers[index].firstLine];
                // The row gets the destination's DbID, while the audit fields, the posted state
                // and SysDate stay as they were in the source. LocID is converted to a number
                // unless it is null.
                headers.add({vouchers[index].detId, line.bookId, line.configId, number++, line.docMonth, line.docDate,
                             nullable(line.auditUser), nullable(line.auditTime), line.posted, nullable(line.sysDate),
                             dbId, line.locId.isNull() ? db::Value() : db::Value(line.locId.toLongLong())});
            }
            // The batch is local to the callback, so its rows are flushed before the callback
            // returns.
            headers.flush();
        });
    }
}

// What the destination must hold for the lines, as its own voucher entry
// asks: the books (the journal "JV" has no row of its own) and their
// configurations, the accounts and the sub-ledger accounts under them.
void refuseWhatTheDestinationLacks(db::Connection& destination, const std::vector<VoucherLine>& lines)
{
    // The ids are first collected over all lines, repeats included, so that the checks below run
    // per table and parent and not once per line.
    std::vector<db::Value> books;
    std::map<QString, std::vector<db::Value>> configurations;
    std::vector<db::Value> accounts;
    std::map<QString, std::vector<db::Value>> entries;
    for (const VoucherLine& line : lines) {
        if (line.bookId.compare(QLatin1String("JV"), Qt::CaseInsensitive) != 0)
            books.emplace_back(line.bookId);
        // A configuration or sub-ledger account of 0 is not looked up.
        if (line.configId != 0)
            configurations[line.bookId].emplace_back(static_cast<long long>(line.configId));
        accounts.emplace_back(line.accountId);
        if (line.subAccId != 0)
            entries[line.accountId].emplace_back(static_cast<long long>(line.subAccId));
    }
    database::refuseUnknownIds(destination, {QStringLiteral("Book"), QStringLiteral("GLBOOKS"), QStringLiteral("BookID")},
                               books);
    // Configurations are looked up within their book, so the same ConfigID under another book does
    // not count.
    for (const auto& [bookId, ids] : configurations)
        database::refuseUnknownIds(destination,
                                   {QStringLiteral("Configuration"), QStringLiteral("GLCONFIG"), QStringLiteral("ConfigID"),
                                    {{QStringLiteral("BookID"), bookId}}},
                                   ids);
    // Accounts come before the sub-ledger accounts under them, so an unknown account is refused as
    // such first.
    database::refuseUnknownIds(destination, database::accountLookup(), accounts);
    for (const auto& [accountId, ids] : entries)
        database::refuseUnknownIds(destination, database::subLedgerLookup(accountId), ids);
}

}  // namespace

std::vector<VoucherLine> readSourceLines(db::Connection& source, const QDate& from, const QDate& to)
{
    // BETWEEN includes both ends, so equal dates read a single day. The inner join gives one row
    // per detail line with the header repeated, and none for a header without details. The ORDER
    // BY keeps a voucher's lines adjacent, which copyVouchers relies on.
    db::Query query(source, QStringLiteral("SELECT h.DetID, h.BookID, h.ConfigID, h.DocNo, h.DocMonth, h.DocDate, h.AuditUser,"
                                           " h.AuditTime, h.Posted, h.SysDate, h.DbID, h.LocID, d.DetailID, d.AccountID,"
                                           " d.SubAccID, d.Narration, d.Amount, d.ChequeNo"
                                           " FROM GLTRH h JOIN GLTRD d ON d.DetID = h.DetID"
                                           " WHERE h.DocDate BETWEEN ? AND ? ORDER BY h.DetID, d.DetailID"));
    query.streamRows().exec({from, to});
    std::vector<VoucherLine> lines;
    // Carries NULL on as a null QVariant, so the grid can leave the cell blank and the copy can
    // write NULL again.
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

// Returns the number of vouchers, not of lines: three lines with DetIDs 7, 7, 9 give 2.
int copyVouchers(db::Connection& destination, const std::vector<VoucherLine>& lines,
                 const std::function<void(int, int)>& progress)
{
    if (lines.empty())
        throw core::Error(QStringLiteral("Nothing to Save."));
    // Opened before the first id is reserved, so that reservations, headers and lines are
    // committed together. A throw further down leaves before the commit.
    db::Transaction transaction(destination);
    const std::int32_t dbId = database::getDbId(destination);
    // The id goes into each header row and into both reservations, so nothing can be written
    // without it.
    if (dbId == 0)
        throw core::Error(QStringLiteral("The destination company has no database id (DbID of GLSetup)."));
    refuseWhatTheDestinationLacks(destination, lines);
    std::vector<SourceVoucher> vouchers;
    // A voucher starts at the first line and wherever the DetID differs from the line before.
    // DetIDs 7, 7, 9 give starts 0 and 2.
    for (std::size_t index = 0; index < lines.size(); ++index)
        if (index == 0 || lines[index].detId != lines[index - 1].detId)
            vouchers.push_back({index, 0});
    // Reserves one run of ids, one per voucher, handed out in order: from 501, two vouchers get
    // 501 and 502. They must be set before the headers and the lines that refer to them are
    // written.
    std::int64_t detId = database::takeVoucherIds(destination, database::VoucherId::Header, int(vouchers.size()), dbId);
    for (SourceVoucher& voucher : vouchers)
        voucher.detId = detId++;
    writeHeaders(destination, lines, vouchers, dbId);

    std::int64_t detailId = database::takeVoucherIds(destination, database::VoucherId::Line, int(lines.size()), dbId);
    db::BatchInsert rows(destination, QStringLiteral("GLTRD"),
                         {QStringLiteral("DetailID"), QStringLiteral("DetID"), QStringLiteral("AccountID"),
                          QStringLiteral("SubAccID"), QStringLiteral("Narration"), QStringLiteral("ChequeNo"),
                          QStringLiteral("Amount")});
    std::size_t voucher = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (voucher + 1 < vouchers.size() && vouchers[voucher + 1].firstLine == index)
            ++voucher;
        const VoucherLine& line = lines[index];
        rows.add({detailId++, vouchers[voucher].detId, line.accountId, line.subAccId, nullable(line.narration),
                  nullable(line.chequeNo), line.amount});
        // The callback is optional, and calling an empty std::function would throw. The index is
        // raised by one so that the last call reports the full count.
        if (progress)
            progress(int(index) + 1, int(lines.size()));
    }
    // The flush must come before the commit, or lines still held in the batch would miss the
    // transaction.
    rows.flush();
    transaction.commit();
    return int(vouchers.size());
}

}  // namespace duplex

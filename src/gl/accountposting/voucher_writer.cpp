/*
 * Writes one voucher: a GLTRH header, its GLTRD lines and, if given, a caller's statement that
 * needs the voucher's DetID. A document without a usable linked voucher gets new ids and a new
 * number; one with a link reuses that voucher's DetID and replaces its lines. The lines gather in
 * a batch insert and reach the database at the final flush, except on PostgreSQL with a new
 * voucher and a caller's statement, where all of it goes out with the header. The DetID must be
 * settled before any line is added.
 */
#include "gl/accountposting/voucher_writer.h"

#include "database/database_id.h"
#include "database/gl_new_doc_no.h"
#include "database/row_stamps.h"
#include "database/voucher_ids.h"
#include "gl/accountposting/statement_cache.h"
#include "platform/db/batch_insert.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace gl::accountposting {

namespace {

long long postedVoucherId(std::int64_t value)
{
    return static_cast<long long>(value);
}

// What decides whether an existing voucher can keep its number.
struct LinkedVoucher {
    std::int64_t docNo = 0;
    int month = 0;
    int year = 0;
};

database::VoucherPeriod postedPeriod(const PostedVoucherHeader& header)
{
    return {header.bookId, 0, header.docDate.month(), header.docDate.year()};
}

// Writes the voucher's rows through statements kept for the next voucher.
class PostedVoucherStatements {
public:
    PostedVoucherStatements(db::Connection& company, StatementCache* statements)
        : company_(company), statements_(statements)
    {
    }

    // Without a cache each call fills a slot of its own; a deque does not move its elements when
    // it grows, so queries returned earlier stay valid. With a cache the slot stays empty, and
    // running the same text again reuses the same query.
    db::Query& exec(const QString& sql, const std::vector<db::Value>& values)
    {
        std::optional<db::Query>& own = own_.emplace_back();
        db::Query& query = statementFor(statements_, own, company_, sql);
        query.exec(values);
        return query;
    }

    // Nothing comes back for a LinkDetID of 0, or when no header has that DetID in this very book;
    // the caller then writes a new voucher.
    std::optional<LinkedVoucher> linked(const PostedVoucherHeader& header)
    {
        if (header.linkDetId == 0)
            return std::nullopt;
        db::Query& query = exec(QStringLiteral("SELECT DocNo, DocDate FROM GLTRH WHERE DetID = ? AND BookID = ?"),
                                {postedVoucherId(header.linkDetId), header.bookId});
        if (!query.next())
            return std::nullopt;
        const QDate date = query.date(QStringLiteral("DocDate"));
        const LinkedVoucher linked{query.integer(QStringLiteral("DocNo")), date.month(), date.year()};
        // The values are already copied; the rest of the result is read out so that the statement
        // is not left half-read when the caller's deletes and updates run on the same connection.
        query.readToEnd();
        return linked;
    }

    // A header under the next number of its period, with the DetID given.
    std::int64_t insertNumbered(const PostedVoucherHeader& header, std::int64_t detId, const db::Fields& fields,
                                const database::NewVoucherIds& ids = {},
                                const database::WrittenWithNumber* along = nullptr)
    {
        db::Fields row{{QStringLiteral("DetID"), postedVoucherId(detId)}};
        row.insert(row.end(), fields.begin(), fields.end());
        return database::insertVoucherRowWithNextNumber(company_, postedPeriod(header), row, ids, along);
    }

    void update(std::int64_t detId, const db::Fields& fields)
    {
        QStringList assignments;
        // One place more than the fields, for the DetID of the WHERE, which is bound last.
        std::vector<db::Value> values(fields.size() + 1);
        for (std::size_t index = 0; index < fields.size(); ++index) {
            assignments << fields[index].first + QStringLiteral(" = ?");
            values[index] = fields[index].second;
        }
        values.back() = db::Value(postedVoucherId(detId));
        exec(QStringLiteral("UPDATE GLTRH SET %1 WHERE DetID = ?").arg(assignments.join(QStringLiteral(", "))), values);
    }

private:
    db::Connection& company_;
    StatementCache* statements_;
    std::deque<std::optional<db::Query>> own_;
};

// Shared by new and reused vouchers, so a reused header also goes back to Posted 0 and takes the
// document's date and user.
db::Fields postedHeaderFields(std::int32_t dbId, const PostedVoucherHeader& header)
{
    return database::stamped(dbId,
                             {{QStringLiteral("BookID"), header.bookId},
                              {QStringLiteral("ConfigID"), 0},
                              {QStringLiteral("DocMonth"), header.docDate.month()},
                              {QStringLiteral("DocDate"), header.docDate},
                              {QStringLiteral("Posted"), 0}},
                             {.auditUser = QStringLiteral("AuditUser"), .auditTime = QStringLiteral("AuditTime")},
                             header.auditUser);
}

}  // namespace

WrittenVoucher writePostedVoucher(db::Connection& company, const PostedVoucherHeader& header,
                                  const std::vector<VoucherLine>& lines, StatementCache* statements,
                                  const WrittenAlong* along)
{
    PostedVoucherStatements write(company, statements);
    const int lineCount = static_cast<int>(lines.size());
    WrittenVoucher voucher;
    db::BatchInsert written(company, QStringLiteral("GLTRD"),
                           {QStringLiteral("DetailID"), QStringLiteral("DetID"), QStringLiteral("AccountID"),
                            QStringLiteral("SubAccID"), QStringLiteral("Narration"), QStringLiteral("Amount")});
    // Line ids run on from the first: 500 with three lines gives 500, 501 and 502. voucher.detId
    // is captured by reference and read when this is called, so it must be set by then. Narrations
    // are cut to 100 characters, and rounding again leaves an amount already at 2 places as it is.
    const auto addLines = [&](std::int64_t detailId) {
        for (const VoucherLine& line : lines)
            written.add({db::Value(postedVoucherId(detailId++)), db::Value(postedVoucherId(voucher.detId)),
                         db::Value(line.accountId), db::Value(line.subAccountId), db::Value(line.narration.left(100)),
                         db::Value(roundedLine(line.amount))});
    };
    std::vector<db::Value> alongValues;
    // The first value is held open for the DetID, known only later, so the caller's SQL must have
    // the DetID as its first placeholder.
    if (along) {
        alongValues.reserve(along->values.size() + 1);
        alongValues.emplace_back();
        alongValues.insert(alongValues.end(), along->values.begin(), along->values.end());
    }
    const auto linked = write.linked(header);
    if (!linked) {
        // The database id for the stamp, every id of the voucher and the
        // number's lock at once.
        const database::NewVoucherIds ids = database::takeNewVoucherIds(company, postedPeriod(header), lineCount);
        voucher.detId = ids.header;
        const db::Fields fields = postedHeaderFields(ids.dbId, header);
        if (!along || company.backend() != db::Backend::PostgreSQL) {
            voucher.docNo = write.insertNumbered(header, voucher.detId, fields, ids);
            addLines(ids.firstLine);
        } else {
            // The lines and the caller's statement ride with the header: its
            // DetID is known, so they stand whatever number it gets.
            addLines(ids.firstLine);
            alongValues.front() = db::Value(postedVoucherId(voucher.detId));
            database::WrittenWithNumber with{QStringLiteral("WITH along AS (") + along->sql + QLatin1Char(')'),
                                             std::move(alongValues)};
            // With no lines there is no second WITH part, and so no comma either.
            if (const QString rows = written.takeAsWith(QStringLiteral("lines"), with.values); !rows.isEmpty())
                with.with += QStringLiteral(", ") + rows;
            voucher.docNo = write.insertNumbered(header, voucher.detId, fields, ids, &with);
            // Returns without a flush: the lines and the caller's statement have already gone out
            // with the header.
            return voucher;
        }
    } else {
        const std::int32_t dbId = database::getDbId(company);
        const db::Fields fields = postedHeaderFields(dbId, header);
        // The voucher keeps its DetID whether its header is updated or written anew.
        voucher.detId = header.linkDetId;
        // The old lines go first, so the voucher does not end up with both sets.
        write.exec(QStringLiteral("DELETE FROM GLTRD WHERE DetID = ?"), {postedVoucherId(voucher.detId)});
        // The number stays unless the voucher moves to another month or year.
        if (linked->docNo != 0 && linked->month == header.docDate.month() && linked->year == header.docDate.year()) {
            // A move from 5 March to 28 March of one year keeps the number; a move to April, or a
            // stored number of 0, takes the other branch.
            write.update(voucher.detId, fields);
            voucher.docNo = linked->docNo;
        } else {
            // The new header carries the same DetID, so the old row has to go before it is
            // inserted.
            write.exec(QStringLiteral("DELETE FROM GLTRH WHERE DetID = ?"), {postedVoucherId(voucher.detId)});
            voucher.docNo = write.insertNumbered(header, voucher.detId, fields);
        }
        // A voucher without lines takes no line ids.
        if (!lines.empty())
            addLines(database::takeVoucherIds(company, database::VoucherId::Line, lineCount, dbId));
    }
    if (!along) {
        written.flush();
        return voucher;
    }
    // Both the reused voucher and a new one on other back ends come here; the caller's statement
    // is sent along with the batched lines.
    alongValues.front() = db::Value(postedVoucherId(voucher.detId));
    written.flushWith(along->sql, alongValues);
    return voucher;
}

}  // namespace gl::accountposting

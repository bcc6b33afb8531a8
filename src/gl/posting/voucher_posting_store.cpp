/*
 * Finds the vouchers of GLTRH that are not yet posted and marks the balanced ones. The calls build
 * on each other: the date span limits the books and users, the chosen ones of these limit the
 * vouchers, and some of those vouchers go back to post. The reads filter on Posted = 0, and post
 * repeats that test in its update because a row may have changed since it was listed.
 */
#include "gl/posting/voucher_posting_store.h"

#include "core/decimal.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace gl {

namespace {

// Gives one mark for each value to bind, so 3 becomes "?, ?, ?". The count has to equal the number
// of values the caller adds for that list.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << "?";
    return marks.join(", ");
}

}  // namespace

std::optional<std::pair<QDate, QDate>> VoucherPostingStore::unpostedDates() const
{
    db::Query query(connection_, "SELECT MIN(DocDate) AS FirstDate, MAX(DocDate) AS LastDate FROM GLTRH"
                                 " WHERE Posted = 0");
    query.exec();
    // MIN and MAX without GROUP BY return one row even when no voucher matches, with NULL in both
    // columns, so the NULL test is what finds the empty case.
    if (!query.next() || query.isNull("FirstDate"))
        return std::nullopt;
    return std::pair{query.date("FirstDate"), query.date("LastDate")};
}

std::vector<PostingBook> VoucherPostingStore::books(const QDate& from, const QDate& to) const
{
    std::vector<PostingBook> books;
    // The left join keeps books that have vouchers but no row in GLBOOKS. COUNT(b.BookID) skips
    // NULL, so Known is 0 for exactly those. MAX is there because the name is not in the GROUP BY.
    db::Query query(connection_,
                    "SELECT h.BookID, MAX(b.BookName) AS BookName, COUNT(b.BookID) AS Known"
                    " FROM GLTRH h LEFT JOIN GLBOOKS b ON b.BookID = h.BookID"
                    " WHERE h.Posted = 0 AND h.DocDate BETWEEN ? AND ? GROUP BY h.BookID ORDER BY h.BookID");
    query.exec({from, to});
    while (query.next()) {
        const QString id = query.text("BookID");
        QString text = query.text("BookName");
        // Tested first, so JV gets this text whether or not GLBOOKS has a row for it.
        if (id.compare("JV", Qt::CaseInsensitive) == 0)
            text = "Journal Vouchers";
        else if (query.integer("Known") == 0)
            text = "Unknown Book ID";
        books.push_back({id, text});
    }
    return books;
}

QStringList VoucherPostingStore::users(const QDate& from, const QDate& to) const
{
    QStringList users;
    db::Query query(connection_, "SELECT AuditUser FROM GLTRH WHERE Posted = 0 AND DocDate BETWEEN ? AND ?"
                                 " GROUP BY AuditUser ORDER BY AuditUser");
    query.exec({from, to});
    while (query.next())
        users << query.text("AuditUser");
    return users;
}

std::vector<UnpostedVoucher> VoucherPostingStore::vouchers(const QDate& from, const QDate& to,
                                                           const QStringList& bookIds,
                                                           const QStringList& users) const
{
    std::vector<UnpostedVoucher> vouchers;
    // An empty list would put IN () into the statement, which many databases reject, so the answer
    // is given without a query.
    if (bookIds.isEmpty() || users.isEmpty())
        return vouchers;
    // Values are bound by position: the two dates, then the books, then the users, just as the
    // marks stand in the statement. Two books and three users make 7 values.
    std::vector<db::Value> values{from, to};
    for (const QString& id : bookIds)
        values.emplace_back(id);
    // The statement trims the stored name and turns NULL into an empty string, so the chosen name
    // is trimmed too; otherwise a name with trailing blanks would not match.
    for (const QString& user : users)
        values.emplace_back(user.trimmed());
    db::Query query(connection_,
                    QString("SELECT h.DetID, h.BookID, b.BookName, h.ConfigID, h.DocNo, h.DocDate, h.AuditUser"
                            " FROM GLTRH h LEFT JOIN GLBOOKS b ON b.BookID = h.BookID"
                            " WHERE h.Posted = 0 AND h.DocDate BETWEEN ? AND ? AND h.BookID IN (%1)"
                            " AND COALESCE(TRIM(h.AuditUser), '') IN (%2)"
                            " ORDER BY h.DocDate, h.BookID, h.DocNo, h.DetID")
                        .arg(placeholders(bookIds.size()), placeholders(users.size())));
    query.exec(values);
    while (query.next()) {
        UnpostedVoucher voucher;
        voucher.detId = query.integer("DetID");
        voucher.bookId = query.text("BookID");
        voucher.bookName = voucher.bookId.compare("JV", Qt::CaseInsensitive) == 0 ? "Journal Voucher"
                                                                                 : query.text("BookName");
        voucher.configId = query.integer("ConfigID");
        voucher.docNo = query.integer("DocNo");
        voucher.docDate = query.date("DocDate");
        voucher.user = query.text("AuditUser");
        vouchers.push_back(voucher);
    }
    return vouchers;
}

PostingResult VoucherPostingStore::post(const std::vector<UnpostedVoucher>& vouchers)
{
    PostingResult result;
    db::Transaction transaction(connection_);
    db::Query balance(connection_, "SELECT COALESCE(SUM(Amount), 0) AS Net FROM GLTRD WHERE DetID = ?");
    db::Query mark(connection_, "UPDATE GLTRH SET Posted = 1 WHERE DetID = ? AND Posted = 0");
    for (const UnpostedVoucher& voucher : vouchers) {
        balance.exec({static_cast<long long>(voucher.detId)});
        // Lines of 100.00 and -100.00 give 0 and pass. Lines of 100.00 and -99.99 leave 0.01, so
        // that voucher is put on the list and skipped while the loop goes on with the next.
        if (balance.next() && balance.decimal("Net") != core::Decimal()) {
            result.outOfBalance.push_back(voucher);
            continue;
        }
        // Counts the rows really changed: a voucher posted by someone else in the meantime no
        // longer has Posted = 0 and adds nothing.
        result.posted += mark.exec({static_cast<long long>(voucher.detId)}).rowsAffected();
    }
    transaction.commit();
    return result;
}

}  // namespace gl

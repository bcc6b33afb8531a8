/*
 * Reads the numbering groups to be renumbered into memory, then writes the new numbers in two
 * passes, all in one transaction. The query sorts the rows by group and then by date, so one walk
 * with one counter can number them. The counter starts again where the group changes.
 */
#include "database/gl_renum.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <vector>

namespace database {

int sp_gl_renum(db::Connection& connection, const QDate& from, const QDate& to)
{
    // The same year expression for the outer row and for the row EXISTS looks at. A single voucher
    // in the range brings in its whole group, those dated outside the range included.
    const QString year = connection.dialect().yearOf(QStringLiteral("h.DocDate"));
    const QString groupYear = connection.dialect().yearOf(QStringLiteral("g.DocDate"));
    db::Transaction transaction(connection);
    std::vector<std::pair<std::int64_t, std::int64_t>> numbers;  // DetID, new DocNo
    {
        db::Query query(connection,
                        QStringLiteral("SELECT h.DetID, h.BookID, h.ConfigID, h.DocMonth, %1 AS DocYear, h.DbID FROM GLTRH h"
                                       " WHERE EXISTS (SELECT 1 FROM GLTRH g WHERE g.BookID = h.BookID"
                                       " AND g.ConfigID = h.ConfigID AND g.DocMonth = h.DocMonth AND %2 = %1"
                                       " AND g.DbID = h.DbID AND g.DocDate BETWEEN ? AND ?)"
                                       " ORDER BY h.BookID, h.ConfigID, h.DocMonth, %1, h.DbID, h.DocDate, h.DetID")
                            .arg(year, groupYear));
        query.exec({from, to});
        QString group;
        std::int64_t number = 0;
        while (query.next()) {
            const QString key = QStringList{query.text(QStringLiteral("BookID")), query.text(QStringLiteral("ConfigID")),
                                            query.text(QStringLiteral("DocMonth")), query.text(QStringLiteral("DocYear")),
                                            query.text(QStringLiteral("DbID"))}
                                    .join(u'\x1f');
            // The separator keeps neighbouring columns apart: configuration 1 with month 12 and
            // configuration 11 with month 2 would otherwise both read 112.
            if (key != group) {
                group = key;
                number = 0;
            }
            numbers.emplace_back(query.integer(QStringLiteral("DetID")), ++number);
        }
    }
    // Through negative numbers first, so no two vouchers of a group ever
    // hold one number between the updates.
    for (const auto& [detId, docNo] : numbers)
        db::executePrepared(connection, QStringLiteral("UPDATE GLTRH SET DocNo = ? WHERE DetID = ?"), {-docNo, detId});
    // Every listed voucher holds a negative number by now. Where numbers 2 and 1 must become 1 and
    // 2, writing 1 straight away would meet the voucher still holding it.
    for (const auto& [detId, docNo] : numbers)
        db::executePrepared(connection, QStringLiteral("UPDATE GLTRH SET DocNo = ? WHERE DetID = ?"), {docNo, detId});
    transaction.commit();
    return int(numbers.size());
}

}  // namespace database

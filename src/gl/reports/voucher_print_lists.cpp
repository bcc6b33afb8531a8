/*
 * Runs the small read-only queries behind the voucher printing dialog, on the connection the
 * caller passes in; nothing is caught here, so a failed query reaches the caller.
 */
#include "gl/reports/voucher_print_lists.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

namespace gl::voucher_print_lists {

std::vector<std::pair<QString, QString>> books(db::Connection& company)
{
    std::vector<std::pair<QString, QString>> rows;
    db::Query query(company, QStringLiteral("SELECT BookName, BookID FROM GLBOOKS ORDER BY BookName"));
    query.exec();
    while (query.next())
        rows.emplace_back(query.text(QStringLiteral("BookName")), query.text(QStringLiteral("BookID")));
    return rows;
}

QStringList voucherYears(db::Connection& company)
{
    QStringList years;
    // The dialect supplies the SQL that takes the year out of DocDate, since databases differ
    // there; DISTINCT lists a year once however many vouchers it has.
    db::Query query(company, QStringLiteral("SELECT DISTINCT %1 AS YearNo FROM GLTRH ORDER BY YearNo")
                                 .arg(company.dialect().yearOf(QStringLiteral("DocDate"))));
    query.exec();
    while (query.next())
        years << QString::number(query.integer(QStringLiteral("YearNo")));
    return years;
}

bool hasConfigurations(db::Connection& company, const QString& bookId)
{
    // Only the presence of a row matters, so a constant is selected.
    db::Query query(company, QStringLiteral("SELECT 1 FROM GLConfig WHERE BookID = ?"));
    query.exec({bookId});
    return query.next();
}

}  // namespace gl::voucher_print_lists

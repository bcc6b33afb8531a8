/*
 * Runs two SELECT DISTINCT queries over GLTRH through one shared helper, leaving it to the
 * database to drop duplicates and nulls and to sort.
 */
#include "gl/reports/transaction_lists.h"

#include "platform/db/query.h"

namespace gl {

namespace {

// Every statement passed in must alias its column as Value, the name the loop reads.
QStringList distinctTexts(db::Connection& company, const QString& sql)
{
    QStringList texts;
    db::Query query(company, sql);
    query.exec();
    while (query.next())
        texts << query.text(QStringLiteral("Value"));
    return texts;
}

}  // namespace

QStringList voucherBookIds(db::Connection& company)
{
    return distinctTexts(company, QStringLiteral("SELECT DISTINCT BookID AS Value FROM GLTRH WHERE BookID IS NOT NULL ORDER BY BookID"));
}

QStringList voucherUsers(db::Connection& company)
{
    return distinctTexts(company,
                         QStringLiteral("SELECT DISTINCT AuditUser AS Value FROM GLTRH WHERE AuditUser IS NOT NULL ORDER BY AuditUser"));
}

}  // namespace gl

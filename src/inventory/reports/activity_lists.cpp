/*
 * Reads the distinct document descriptions and users of the stock ledger, with one query for each
 * list.
 */
#include "inventory/reports/activity_lists.h"

#include "platform/db/query.h"

namespace inventory {

QStringList ledgerDocumentDescriptions(db::Connection& company)
{
    QStringList texts;
    // The pair is what is distinct: a description used by two document types comes back twice.
    db::Query query(company, QStringLiteral("SELECT DISTINCT doctype, docdesc FROM icledg ORDER BY docdesc"));
    query.exec();
    while (query.next())
        texts << query.text(QStringLiteral("docdesc"));
    return texts;
}

QStringList ledgerUsers(db::Connection& company)
{
    QStringList texts;
    db::Query query(company, QStringLiteral("SELECT DISTINCT audituser FROM icledg ORDER BY audituser"));
    query.exec();
    while (query.next())
        texts << query.text(QStringLiteral("audituser")).trimmed();
    return texts;
}

}  // namespace inventory

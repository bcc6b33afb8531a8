#include "gl/accountposting/unposted_selection.h"

#include "platform/db/query.h"

namespace gl::accountposting {

std::vector<PostingDocument> selectUnposted(db::Connection& company, const UnpostedSelection& selection)
{
    const QString source = selection.source.isEmpty() ? selection.table : selection.source;
    QString sql = QStringLiteral("SELECT h.*, h.%1 AS PostingLocation FROM %2 h WHERE h.Posted = 0")
                      .arg(selection.locationColumn, source);
    if (!selection.condition.isEmpty())
        sql += QStringLiteral(" AND (") + selection.condition + QStringLiteral(")");
    QStringList order;
    for (const QString& column : selection.order.isEmpty() ? selection.keyColumns : selection.order)
        order << QStringLiteral("h.") + column;
    db::Query query(company, sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")));
    query.exec(selection.conditionValues);
    std::vector<PostingDocument> documents;
    while (query.next()) {
        PostingDocument document;
        document.table = selection.table;
        document.keyColumns = selection.keyColumns;
        for (const QString& column : selection.keyColumns)
            document.keyValues << query.value(column);
        document.docNo = QString::number(query.integer(selection.numberColumn));
        document.locId = static_cast<int>(query.integer(QStringLiteral("PostingLocation")));
        document.docDate = query.date(QStringLiteral("DocDate"));
        document.auditUser = query.text(QStringLiteral("AuditUser"));
        if (selection.openUserWhenLinked)
            document.auditUserWhenLinked = query.text(QStringLiteral("OpenUser"));
        document.linkDetId = query.integer(QStringLiteral("LinkDetID"));
        documents.push_back(std::move(document));
    }
    return documents;
}

}  // namespace gl::accountposting

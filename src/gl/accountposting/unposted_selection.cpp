/*
 * Builds one SELECT over a kind's header table or view and turns each unposted row into a
 * PostingDocument. The column list and the reading loop share one fixed order, so a column added
 * to one must be added to the other at the same place.
 */
#include "gl/accountposting/unposted_selection.h"

#include "platform/db/query.h"

namespace gl::accountposting {

std::vector<PostingDocument> selectUnposted(db::Connection& company, const UnpostedSelection& selection)
{
    const QString source = selection.source.isEmpty() ? selection.table : selection.source;
    // Only what a document is made of, read by position: the key, then
    // the number, the location, DocDate, AuditUser, LinkDetID (and OpenUser).
    QStringList columns;
    for (const QString& column : selection.keyColumns)
        columns << QStringLiteral("h.") + column;
    // With two key columns the number is column 2, the location 3, DocDate 4, AuditUser 5,
    // LinkDetID 6 and OpenUser, if asked for, 7.
    for (const QString& column : {selection.numberColumn, selection.locationColumn, QStringLiteral("DocDate"),
                                  QStringLiteral("AuditUser"), QStringLiteral("LinkDetID")})
        columns << QStringLiteral("h.") + column;
    if (selection.openUserWhenLinked)
        columns << QStringLiteral("h.OpenUser");
    QString sql = QStringLiteral("SELECT %1 FROM %2 h WHERE h.Posted = 0").arg(columns.join(QStringLiteral(", ")), source);
    // The parentheses keep an OR within the condition from letting posted rows in.
    if (!selection.condition.isEmpty())
        sql += QStringLiteral(" AND (") + selection.condition + QStringLiteral(")");
    QStringList order;
    for (const QString& column : selection.order.isEmpty() ? selection.keyColumns : selection.order)
        order << QStringLiteral("h.") + column;
    db::Query query(company, sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")));
    query.exec(selection.conditionValues);
    const int keys = int(selection.keyColumns.size());
    std::vector<PostingDocument> documents;
    while (query.next()) {
        PostingDocument document;
        // The header table is named even when the rows came from a view.
        document.table = selection.table;
        document.keyColumns = selection.keyColumns;
        for (int index = 0; index < keys; ++index)
            document.keyValues << query.value(index);
        document.docNo = QString::number(query.integer(keys));
        document.locId = static_cast<int>(query.integer(keys + 1));
        document.docDate = query.date(keys + 2);
        document.auditUser = query.text(keys + 3);
        document.linkDetId = query.integer(keys + 4);
        if (selection.openUserWhenLinked)
            document.auditUserWhenLinked = query.text(keys + 5);
        documents.push_back(std::move(document));
    }
    return documents;
}

}  // namespace gl::accountposting

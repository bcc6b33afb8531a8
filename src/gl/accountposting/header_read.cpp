/*
 * Builds the SQL condition that names a document by its key and hands a rule the header row it
 * asked for. The row comes from the claim the document already carries, or from a query run here.
 * Placeholders are matched by position, so each helper appends its values in the order its text
 * stands in the statement.
 */
#include "gl/accountposting/header_read.h"

#include "gl/accountposting/statement_cache.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"

#include <QStringList>

namespace gl::accountposting {

namespace {

// The listed integer types are bound as numbers and everything else as text: the key {3, "A7"}
// binds the integer 3 and the string "A7".
db::Value boundKeyValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return static_cast<long long>(value.toLongLong());
    default:
        return value.toString();
    }
}

}  // namespace

QString documentKeyCondition(const db::Dialect& dialect, const PostingDocument& document, const QString& prefix,
                             std::vector<db::Value>& values)
{
    QStringList conditions;
    // A document needs at least one key column, as an empty key would leave the caller's WHERE
    // without a condition.
    for (qsizetype index = 0; index < document.keyColumns.size(); ++index) {
        conditions << prefix + dialect.quoteIdentifier(document.keyColumns[index]) + QStringLiteral(" = ?");
        values.push_back(boundKeyValue(document.keyValues.value(index)));
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString headerReadJoins(const db::Dialect& dialect, const HeaderRead& read, const PostingDocument& document,
                        std::vector<db::Value>& values)
{
    if (read.keyedView.isEmpty())
        return read.joins;
    return QStringLiteral("LEFT JOIN %1 %2 ON %3 ")
               .arg(read.keyedView, read.keyedAlias,
                    documentKeyCondition(dialect, document, read.keyedAlias + QLatin1Char('.'), values)) +
           read.joins;
}

void readDocumentHeader(db::Connection& company, StatementCache& statements, const PostingDocument& document,
                        const HeaderRead& read, const std::function<void(const db::Query* row)>& take)
{
    if (document.header) {
        take(document.header);
        document.header->readToEnd();
        return;
    }
    std::vector<db::Value> key;
    // The joins come before WHERE in the statement, so their values must be appended first. With a
    // keyed view and the key {3, 57}, the bound values are 3, 57, 3, 57.
    const QString joins = headerReadJoins(company.dialect(), read, document, key);
    const QString condition = documentKeyCondition(company.dialect(), document, QStringLiteral("h."), key);
    db::Query& query = statements.query(company, QStringLiteral("SELECT h.LinkDetID, %1 FROM %2 h %3 WHERE %4")
                                                     .arg(read.columns, company.dialect().quoteIdentifier(document.table),
                                                          joins, condition));
    query.exec(key);
    // The row is valid only inside `take`, which must copy out what it needs before the statement
    // is read to its end.
    take(query.next() ? &query : nullptr);
    query.readToEnd();
}

}  // namespace gl::accountposting

/*
 * Writes and deletes a header row together with its line rows, with the tables and the varying
 * columns named by DocumentTables. The Within functions do the work in the caller's transaction;
 * saveDocument and deleteDocument only open one around them. An edit or delete selects the header
 * for update first and touches the lines after that, an order the locking depends on. A new
 * document has no row to lock: insertWithNextNumber settles its number, and only then are the
 * lines written under it.
 */
#include "database/document_store.h"

#include "database/document_number.h"
#include "database/row_stamps.h"
#include "platform/db/batch_insert.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QStringList>

namespace database {

namespace {

// The first two names stay empty for a header without SysDate and DbID. Being postable is enough
// to have them, so dayAndDatabaseStamps matters only when postable is false.
StampColumns stampsOf(const DocumentTables& tables)
{
    if (!tables.postable && !tables.dayAndDatabaseStamps)
        return {QString(), QString(), QStringLiteral("AuditUser"), tables.auditTime};
    return {QStringLiteral("SysDate"), QStringLiteral("DbID"), QStringLiteral("AuditUser"), tables.auditTime};
}

// The number comes as an argument because key.number is still 0 for a new document. Scope
// {{"LocID", 3}} with number 12 gives LocID = 3, DocNo = 12 under the default number column.
db::Fields keyFields(const DocumentTables& tables, const DocumentKey& key, std::int64_t number)
{
    db::Fields fields = key.scope;
    fields.emplace_back(tables.numberColumn, static_cast<long long>(number));
    return fields;
}

// Takes `first` by value and extends that copy, so the caller's fields stay as they were.
db::Fields joined(db::Fields first, const db::Fields& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// "a" = ? AND "b" = ? over the key, with its values in order.
QString keyCondition(const db::Dialect& dialect, const db::Fields& key, std::vector<db::Value>& values)
{
    QStringList conditions;
    for (const auto& [field, value] : key) {
        conditions << dialect.quoteIdentifier(field) + " = ?";
        values.push_back(value);
    }
    // An empty key would leave nothing after WHERE; the callers here pass at least a number or
    // DetID.
    return conditions.join(" AND ");
}

// The header's LinkDetID (0 for a document never posted), locked until the
// transaction ends; nothing when there is no header.
std::optional<std::int64_t> lockHeader(db::Connection& connection, const DocumentTables& tables,
                                       const db::Fields& key)
{
    const db::Dialect& dialect = connection.dialect();
    std::vector<db::Value> values;
    const QString condition = keyCondition(dialect, key, values);
    // A header that is not postable has no LinkDetID, so its number column is selected just to
    // have a row to lock.
    const QString column = tables.postable ? QStringLiteral("LinkDetID") : tables.numberColumn;
    db::Query query(connection, QString("SELECT %1 FROM %2 WHERE %3%4")
                                    .arg(dialect.quoteIdentifier(column), dialect.quoteIdentifier(tables.header),
                                         condition, dialect.forUpdate()));
    query.exec(values);
    if (!query.next())
        return std::nullopt;
    // The 0 for a document that is not postable reads as "no voucher" in deleteLinkedVoucher,
    // while nullopt alone means no header.
    return tables.postable ? query.integer("LinkDetID") : 0;
}

void deleteRows(db::Connection& connection, const QString& table, const db::Fields& key)
{
    // A document of one row only names no line table, so there is nothing to delete.
    if (table.isEmpty())
        return;
    const db::Dialect& dialect = connection.dialect();
    std::vector<db::Value> values;
    const QString condition = keyCondition(dialect, key, values);
    db::execute(connection, QString("DELETE FROM %1 WHERE %2").arg(dialect.quoteIdentifier(table), condition),
                values);
}

// Whether a line has the columns of the batch under way, the key's first.
bool hasColumns(const db::Fields& key, const db::Fields& line, const std::vector<QString>& shape)
{
    // Equal sizes keep the index key.size() + i below within shape. The key's own columns are not
    // compared, since one insertLines call uses the same key throughout.
    if (key.size() + line.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i].first != shape[key.size() + i])
            return false;
    return true;
}

// The lines go many to a statement (db::BatchInsert): a document's lines
// cost a round trip or two, not one each. A line of other columns starts a
// new batch.
void insertLines(db::Connection& connection, const DocumentTables& tables, const db::Fields& key,
                 const std::vector<db::Fields>& lines)
{
    const db::Dialect& dialect = connection.dialect();
    std::vector<QString> shape;
    std::optional<db::BatchInsert> insert;
    for (const db::Fields& line : lines) {
        if (!insert || !hasColumns(key, line, shape)) {
            // Rows still waiting in the old batch are sent before emplace replaces it.
            if (insert)
                insert->flush();
            shape.clear();
            QStringList columns;
            // Key columns come first, then the line's; the values below are gathered in the same
            // order and must stay so.
            for (const db::Fields* fields : {&key, &line})
                for (const auto& field : *fields) {
                    shape.push_back(field.first);
                    columns << dialect.quoteIdentifier(field.first);
                }
            insert.emplace(connection, dialect.quoteIdentifier(tables.lines), columns);
        }
        std::vector<db::Value> values;
        values.reserve(shape.size());
        for (const db::Fields* fields : {&key, &line})
            for (const auto& field : *fields)
                values.push_back(field.second);
        insert->add(std::move(values));
    }
    // Sends the last batch; with no lines at all no batch was ever made.
    if (insert)
        insert->flush();
}

}  // namespace

std::optional<std::int64_t> saveDocument(db::Connection& connection, const DocumentTables& tables,
                                         const DocumentKey& key, const DocumentContent& content)
{
    db::Transaction transaction(connection);
    const std::optional<std::int64_t> number = saveDocumentWithin(connection, tables, key, content);
    // Without a number the edited header was not found and nothing was written, so there is
    // nothing to commit.
    if (number)
        transaction.commit();
    return number;
}

bool deleteDocument(db::Connection& connection, const DocumentTables& tables, const DocumentKey& key)
{
    db::Transaction transaction(connection);
    const bool found = deleteDocumentWithin(connection, tables, key);
    // Commits even when no header was found, so that the deletion of stray lines is kept.
    transaction.commit();
    return found;
}

std::optional<std::int64_t> saveDocumentWithin(db::Connection& connection, const DocumentTables& tables,
                                               const DocumentKey& key, const DocumentContent& content)
{
    db::Fields header = stamped(connection, content.header, stampsOf(tables), content.user);
    if (tables.postable)
        header.emplace_back(QStringLiteral("Posted"), content.posted ? 1 : 0);
    std::int64_t number = key.number;
    if (number != 0) {
        const db::Fields stored = keyFields(tables, key, number);
        // The lock comes before the lines are deleted: a second save of the same document waits
        // here, then deletes the lines the first one wrote instead of adding to them.
        if (!lockHeader(connection, tables, stored))
            return std::nullopt;
        deleteRows(connection, tables.lines, stored);
        db::RowWriter(connection, tables.header).update(header, stored);
    } else {
        // The callback can run again with another number after a clash, so it builds the key from
        // `next` each time and leaves `header` unchanged.
        number = insertWithNextNumber(connection, {tables.header, tables.numberColumn, key.scope, {}, 0, key.alsoCounted},
                                      [&](std::int64_t next) {
                                          db::RowWriter(connection, tables.header)
                                              .insert(joined(keyFields(tables, key, next), header));
                                      });
    }
    // Returns before content.lines is called, so a document without a line table may leave that
    // function unset.
    if (tables.lines.isEmpty())
        return number;
    db::Fields lineKey = keyFields(tables, key, number);
    // The copied field joins the key only for inserting. The deletion above goes by scope and
    // number alone, so old lines are found even when the edit changes, say, DocDate.
    for (const auto& field : content.header)
        if (!tables.copiedToLines.isEmpty() && field.first == tables.copiedToLines)
            lineKey.push_back(field);
    insertLines(connection, tables, lineKey, content.lines(number));
    return number;
}

bool deleteDocumentWithin(db::Connection& connection, const DocumentTables& tables, const DocumentKey& key)
{
    const db::Fields stored = keyFields(tables, key, key.number);
    const std::optional<std::int64_t> voucher = lockHeader(connection, tables, stored);
    // The voucher's id is known only from the header, so it has to be read before the header is
    // deleted.
    if (voucher)
        deleteLinkedVoucher(connection, *voucher);
    deleteRows(connection, tables.lines, stored);
    deleteRows(connection, tables.header, stored);
    // Tests for presence, not for the value: 0 is a document that was found but has no voucher.
    return voucher.has_value();
}

bool lockDocumentWithin(db::Connection& connection, const DocumentTables& tables, const DocumentKey& key)
{
    return lockHeader(connection, tables, keyFields(tables, key, key.number)).has_value();
}

void deleteLinkedVoucher(db::Connection& connection, std::int64_t linkDetId)
{
    if (linkDetId == 0)
        return;
    const db::Fields link{{QStringLiteral("DetID"), static_cast<long long>(linkDetId)}};
    // Both tables carry DetID, so one key serves for the lines and then for the header.
    deleteRows(connection, QStringLiteral("GLTRD"), link);
    deleteRows(connection, QStringLiteral("GLTRH"), link);
}

}  // namespace database

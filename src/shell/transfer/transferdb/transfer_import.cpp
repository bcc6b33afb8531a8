/*
 * Copies the tables of an opened transfer file into the company database, inside one transaction
 * that is committed after the last step. importTransferFile walks importSteps() and hands each
 * step to one Importer, which either appends a table row by row or merges a header table with its
 * lines. Both ways build their statements from the columns carried over, then run them per row
 * with values read through CarriedRow. Values are bound by position, so a column list and the
 * values read for it must keep the same order. Counts and conflicts of all steps gather in one
 * summary.
 */
#include "shell/transfer/transferdb/transfer_import.h"

#include "database/catalogue.h"
#include "database/database_id.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shell/transfer/transferdb/column_values.h"
#include "shell/transfer/transferdb/transfer_file.h"

#include <algorithm>
#include <optional>

namespace shell::transfer {

namespace {

QString placeholders(std::size_t count)
{
    return QStringList(qsizetype(count), QStringLiteral("?")).join(u',');
}

// Keeps the order of the names, so LocID and DocNo give LocID = ? AND DocNo = ? and their values
// must be bound in that order. An empty list gives no condition at all; appendTable therefore
// builds its keyed statements only when there is a key.
QString matching(const QStringList& columns)
{
    QStringList terms;
    for (const QString& column : columns)
        terms << column + QStringLiteral(" = ?");
    return terms.join(QStringLiteral(" AND "));
}

// The values of the SET are bound before those of the WHERE, which is why both callers rotate the
// values they read.
QString assignments(const std::vector<CarriedColumn>& columns)
{
    QStringList terms;
    for (const CarriedColumn& column : columns)
        terms << column.target.name + QStringLiteral(" = ?");
    return terms.join(QStringLiteral(", "));
}

bool among(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

QString described(const db::Value& value)
{
    if (value.isNull())
        return QStringLiteral("null");
    return value.toVariant(db::Backend::SQLite).toString();
}

// A DbID cell of the current row; NULL stays unknown.
std::optional<qint64> dbIdAt(const db::Query& row, int column)
{
    if (row.isNull(column))
        return std::nullopt;
    return row.integer(column);
}

// The company's columns with a counterpart in the transfer file, with the
// width the schema declares for each (kept in the template).
std::vector<CarriedColumn> carried(db::Connection& company, TransferFile& file, const QString& table)
{
    const std::vector<database::CatalogueColumn>& widths = file.columns(table);
    std::vector<CarriedColumn> columns = carriedColumns(widths, database::catalogue::columns(company, table));
    // Only a length of 0 is filled in, so a width the company database reports itself is kept: 0
    // here and 20 in the template gives 20, while 15 here stays 15.
    for (CarriedColumn& column : columns) {
        for (const database::CatalogueColumn& declared : widths) {
            if (declared.name.compare(column.target.name, Qt::CaseInsensitive) == 0 && column.target.length == 0)
                column.target.length = declared.length;
        }
    }
    return columns;
}

// Holds references, so the connection, file, request and progress must outlive it. The summary
// grows from step to step, while position_ and count_ start over with each.
class Importer {
public:
    Importer(db::Connection& company, TransferFile& file, const ImportRequest& request,
             const TransferProgress& progress, std::int32_t ownDbId)
        : company_(company), file_(file), request_(request), progress_(progress), ownDbId_(ownDbId)
    {
    }

    void appendTable(const QString& table);
    void mergeDocuments(const QString& header, const QString& lines);

    ImportSummary summary;

private:
    void step(const QString& status, const QString& table);
    void rowDone();

    db::Connection& company_;
    TransferFile& file_;
    const ImportRequest& request_;
    const TransferProgress& progress_;
    std::int32_t ownDbId_;
    qint64 position_ = 0;
    qint64 count_ = 0;
};

void Importer::step(const QString& status, const QString& table)
{
    if (progress_.status)
        progress_.status(status);
    position_ = 0;
    // Counted only for a progress to show.
    count_ = progress_.row
                 ? db::scalar(file_.connection(), QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong()
                 : 0;
}

// Must run once for every row read, skipped and conflicting ones included: position_ is reported
// against count_, and position_ + 1 is the row number in error messages.
void Importer::rowDone()
{
    ++position_;
    if (progress_.row)
        progress_.row(position_, count_);
    if (progress_.counts)
        progress_.counts(summary.inserted, summary.updated);
}

void checkStop(const TransferProgress& progress)
{
    if (progress.stopped && progress.stopped())
        throw TransferStopped(QStringLiteral("The import was stopped; nothing was imported."));
}

// Each row is looked up by the company table's primary key, then inserted, updated or kept.
// Without a primary key no row is looked up and each one is inserted, so repeated rows are not
// recognised.
void Importer::appendTable(const QString& table)
{
    step(QStringLiteral("Importing %1...").arg(table), table);
    const std::vector<CarriedColumn> columns = carried(company_, file_, table);
    QStringList key;
    for (const database::CatalogueColumn& column : database::catalogue::keyColumns(company_, table))
        key << column.name;
    std::vector<CarriedColumn> keyColumns;
    std::vector<CarriedColumn> otherColumns;
    for (const CarriedColumn& column : columns)
        (among(key, column.target.name) ? keyColumns : otherColumns).push_back(column);

    // Read key first: a row is matched by its key before the rest is converted.
    std::vector<CarriedColumn> ordered = keyColumns;
    ordered.insert(ordered.end(), otherColumns.begin(), otherColumns.end());
    db::Query rows(file_.connection(), QStringLiteral("SELECT %1 FROM \"%2\"").arg(columnList(ordered, false), table));
    rows.exec();
    std::optional<db::Query> exists;
    if (!key.isEmpty())
        exists.emplace(company_, QStringLiteral("SELECT COUNT(*) AS found FROM %1 WHERE %2").arg(table, matching(key)));
    db::Query insert(company_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columnList(ordered, true), placeholders(ordered.size())));
    // Stays empty when a table carries nothing but its key, as there would be nothing to set; rows
    // already here then count as kept even with keepExisting cleared.
    std::optional<db::Query> update;
    if (!otherColumns.empty() && !keyColumns.empty())
        update.emplace(company_, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assignments(otherColumns), matching(key)));
    CarriedRow cells(ordered);
    std::vector<db::Value> keyValues;
    std::vector<db::Value> rowValues;
    while (rows.next()) {
        checkStop(progress_);
        try {
            keyValues.clear();
            cells.read(rows, keyColumns.size(), keyValues);
            bool present = false;
            // A lookup needs a value for each key column. With a key of two columns and one of
            // them carried, the sizes are 1 and 2, and the row is inserted without a lookup.
            if (exists && keyValues.size() == std::size_t(key.size())) {
                exists->exec(keyValues);
                present = exists->next() && exists->integer(0) > 0;
                exists->readToEnd();
            }
            rowValues.clear();
            if (!present) {
                cells.read(rows, ordered.size(), rowValues);
                insert.exec(rowValues);
                ++summary.inserted;
            } else if (request_.keepExisting || !update) {
                ++summary.kept;
            } else {
                // The values arrive key first: with key K and columns A and B, the row K, A, B is
                // rotated by one to A, B, K, the order of the UPDATE's marks.
                cells.read(rows, ordered.size(), rowValues);
                // The SET's values, then the key's.
                std::rotate(rowValues.begin(), rowValues.begin() + std::ptrdiff_t(keyColumns.size()), rowValues.end());
                update->exec(rowValues);
                ++summary.updated;
            }
        } catch (const TransferStopped&) {
            // TransferStopped derives from core::Error, so without this clause a stop would be
            // wrapped below and lose its type.
            throw;
        } catch (const core::Error& error) {
            throw core::Error(QStringLiteral("%1, row %2: %3").arg(table).arg(position_ + 1).arg(error.description()));
        }
        rowDone();
    }
}

// The header row decides whether a document is skipped, listed as a conflict, kept, replaced or
// added; only the last two touch its lines. Keys and links come from transferTable(), not from the
// catalogue as in appendTable.
void Importer::mergeDocuments(const QString& header, const QString& lines)
{
    step(QStringLiteral("Importing %1, %2...").arg(header, lines), header);
    const TransferTable& headerTable = transferTable(header);
    const TransferTable& lineTable = transferTable(lines);
    const std::vector<CarriedColumn> headerColumns = carried(company_, file_, header);
    std::vector<CarriedColumn> keyColumns;
    std::vector<CarriedColumn> otherColumns;
    // The key list is the outer loop so that keyColumns follows its order; the statements below
    // rely on that when the key values are bound.
    for (const QString& name : headerTable.key) {
        for (const CarriedColumn& column : headerColumns) {
            if (column.target.name.compare(name, Qt::CaseInsensitive) == 0)
                keyColumns.push_back(column);
        }
    }
    for (const CarriedColumn& column : headerColumns) {
        if (!among(headerTable.key, column.target.name))
            otherColumns.push_back(column);
    }
    // With a column missing, the values would no longer line up with the marks, so this stops
    // before a document of the table is touched.
    if (keyColumns.size() != std::size_t(headerTable.key.size()))
        throw core::Error(QStringLiteral("The company table %1 lacks a key column.").arg(header));
    std::vector<CarriedColumn> lineColumns = carried(company_, file_, lines);
    if (lineTable.ownLineNumber) {
        // The first column of the company's table is taken as the line's number; leaving it out of
        // the INSERT lets the company database assign it.
        const QString lineNumber = database::catalogue::columns(company_, lines).front().name;
        std::erase_if(lineColumns, [&](const CarriedColumn& c) { return c.target.name == lineNumber; });
    }

    // Key, the other columns, then the file's DbID the document is told by.
    std::vector<CarriedColumn> ordered = keyColumns;
    ordered.insert(ordered.end(), otherColumns.begin(), otherColumns.end());
    // DbID is selected last so its position is known whatever columns are carried: 2 key columns
    // and 10 others fill 0 to 11, and DbID is 12.
    const int dbIdColumn = int(ordered.size());
    db::Query rows(file_.connection(), QStringLiteral("SELECT %1, DbID FROM \"%2\"").arg(columnList(ordered, false), header));
    rows.exec();
    db::Query find(company_, QStringLiteral("SELECT DbID FROM %1 WHERE %2").arg(header, matching(headerTable.key)));
    db::Query insertHeader(company_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(header, columnList(ordered, true), placeholders(ordered.size())));
    db::Query updateHeader(company_, QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                         .arg(header, assignments(otherColumns), matching(headerTable.key)));
    // The link columns stand in key order, so the header's key values serve here and in readLines
    // unchanged, even where a link column has another name than its key column.
    db::Query deleteLines(company_, QStringLiteral("DELETE FROM %1 WHERE %2").arg(lines, matching(lineTable.link)));
    db::Query readLines(file_.connection(), QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3")
                                                .arg(columnList(lineColumns, false), lines, matching(lineTable.link)));
    db::Query insertLine(company_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(lines, columnList(lineColumns, true), placeholders(lineColumns.size())));
    CarriedRow headerCells(ordered);
    CarriedRow lineCells(lineColumns);
    std::vector<db::Value> key;
    std::vector<db::Value> headerValues;
    std::vector<db::Value> lineValues;

    while (rows.next()) {
        checkStop(progress_);
        try {
            const std::optional<qint64> fileDbId = dbIdAt(rows, dbIdColumn);
            // An unknown DbID never equals ownDbId_, so such a document goes on to the lookup. Own
            // documents are passed over whatever keepExisting says.
            if (fileDbId == ownDbId_) {
                ++summary.ownSkipped;
                rowDone();
                continue;
            }
            key.clear();
            headerCells.read(rows, keyColumns.size(), key);
            find.exec(key);
            const bool present = find.next();
            const std::optional<qint64> hereDbId = present ? dbIdAt(find, 0) : std::nullopt;
            find.readToEnd();
            // A null DbID on either side is never a match.
            if (present && (!hereDbId || hereDbId != fileDbId)) {
                // DbID 5 here and 3 in the file mean two different documents under one key, and
                // overwriting would lose the one here. With 3 on both sides the document goes on
                // to be kept or replaced.
                QStringList keyText;
                for (std::size_t i = 0; i < key.size(); ++i)
                    keyText << QStringLiteral("%1=%2").arg(headerTable.key[qsizetype(i)], described(key[i]));
                summary.conflicts << QStringLiteral("%1 %2 (DbID %3 here, %4 in the transfer file)")
                                         .arg(header, keyText.join(QStringLiteral(", ")),
                                              hereDbId ? QString::number(*hereDbId) : QStringLiteral("null"),
                                              fileDbId ? QString::number(*fileDbId) : QStringLiteral("null"));
                rowDone();
                continue;
            }
            if (present && request_.keepExisting) {
                ++summary.kept;
                rowDone();
                continue;
            }
            headerValues.clear();
            headerCells.read(rows, ordered.size(), headerValues);
            if (present) {
                // The old lines go before the new ones come, so lines the file does not have
                // disappear. The key still holds the header's values in key order.
                deleteLines.exec(key);
                // The SET's values, then the key's.
                std::rotate(headerValues.begin(), headerValues.begin() + std::ptrdiff_t(key.size()), headerValues.end());
                updateHeader.exec(headerValues);
                ++summary.updated;
            } else {
                insertHeader.exec(headerValues);
                ++summary.inserted;
            }
            // Runs for added and replaced documents alike; one without lines in the file inserts
            // none.
            readLines.exec(key);
            while (readLines.next()) {
                lineValues.clear();
                lineCells.read(readLines, lineColumns.size(), lineValues);
                insertLine.exec(lineValues);
            }
        } catch (const TransferStopped&) {
            throw;
        } catch (const core::Error& error) {
            throw core::Error(QStringLiteral("%1, document %2: %3").arg(header).arg(position_ + 1).arg(error.description()));
        }
        rowDone();
    }
}

}  // namespace

QString ImportSummary::text() const
{
    QString result = QStringLiteral("Inserted=%1, Updated=%2, Kept=%3, Own documents skipped=%4")
                         .arg(inserted).arg(updated).arg(kept).arg(ownSkipped);
    if (!conflicts.isEmpty())
        result += QStringLiteral("\n\nConflicts (left as they are):\n") + conflicts.join(u'\n');
    return result;
}

// The own DbID is checked before the file is unpacked, so a database without one is refused at
// once. The file is opened outside the try, so its errors reach the caller in their own wording.
ImportSummary importTransferFile(db::Connection& company, const ImportRequest& request, const TransferProgress& progress)
{
    const std::int32_t ownDbId = database::getDbId(company);
    if (ownDbId == 0)
        throw core::Error(QStringLiteral("The company database has no database id (DbID of GLSetup), so its own "
                                         "documents cannot be told apart; nothing was imported."));
    // Declared before the transaction and the importer, so it is destroyed after both.
    TransferFile file(request.source, request.password, request.templatePath);
    db::Transaction transaction(company);
    Importer importer(company, file, request, progress, ownDbId);
    try {
        for (const ImportStep& step : importSteps()) {
            if (step.lines.isEmpty())
                importer.appendTable(step.table);
            else
                importer.mergeDocuments(step.table, step.lines);
        }
    } catch (const TransferStopped&) {
        throw;
    } catch (const core::Error& error) {
        throw core::Error(QStringLiteral("The transfer file %1 could not be imported; nothing was imported: %2")
                              .arg(request.source, error.description()));
    }
    // Reached only after every step has succeeded; an exception thrown above passes it by.
    transaction.commit();
    return importer.summary;
}

}  // namespace shell::transfer

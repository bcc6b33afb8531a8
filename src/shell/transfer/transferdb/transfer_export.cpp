/*
 * Copies the rows of a span of days from the company database into a transfer database and packs
 * that into a zip. exportTransferFile() works on a copy of the template in a temporary folder and
 * calls exportTable() for each table wanted, inside one transaction. There selection() says which
 * rows go, CarriedRow converts their cells and TransferRowBatch inserts them in groups. The batch
 * and the row reader share one vector of values, so each row must be read completely before
 * rowAdded() is called. The zip is made after the database is closed.
 */
#include "shell/transfer/transferdb/transfer_export.h"

#include "database/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/zip/zip_archive.h"
#include "shell/transfer/transferdb/column_values.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>

namespace shell::transfer {

namespace {

// SysDate is "yyyymmdd" text: compared as text against bounds of eight
// digits, it orders as the numbers do.
QString dayText(int day)
{
    // Padded to eight digits so that text order stays number order: 0 becomes "00000000", which
    // sorts before every real day.
    return QStringLiteral("%1").arg(day, 8, 10, QLatin1Char('0'));
}

// The rows of a table to carry, as a FROM ... WHERE with the two bounds.
QString selection(const TransferTable& table)
{
    // Both forms of the selection hold exactly two placeholders, so the same pair of bounds serves
    // every table.
    const QString inRange = QStringLiteral("SysDate IS NOT NULL AND SysDate BETWEEN ? AND ?");
    if (table.role != ImportRole::Lines)
        return QStringLiteral(" FROM %1 WHERE %2").arg(table.name, inRange);
    // Lines are chosen by their header's day, not their own. The header's key and the line's link
    // are paired by position: key A, B with link C, D gives "h.A = l.C AND h.B = l.D", so the two
    // lists must match in length and order.
    const TransferTable& header = transferTable(table.header);
    QStringList joins;
    for (qsizetype i = 0; i < header.key.size(); ++i)
        joins << QStringLiteral("h.%1 = l.%2").arg(header.key[i], table.link[i]);
    // EXISTS carries a line once even if several headers match. The "h." reaches only the first
    // SysDate of the range; the second is found in the inner table first, as SQL looks names up
    // from the inside out.
    return QStringLiteral(" FROM %1 l WHERE EXISTS (SELECT 1 FROM %2 h WHERE %3 AND h.%4)")
        .arg(table.name, header.name, joins.join(QStringLiteral(" AND ")), inRange);
}

// Rows written many to a statement: one statement per row costs several
// times the copy itself. The full statement is prepared once; the rest
// left at the end goes in one shorter statement.
class TransferRowBatch {
public:
    // With 30 columns a full statement takes 2000 / 30 = 66 rows, or 1980 values. The inner max
    // avoids a division by zero, and the outer one keeps at least one row for very wide tables.
    TransferRowBatch(db::Connection& transfer, const QString& table, const std::vector<CarriedColumn>& columns)
        : transfer_(transfer),
          head_(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES ").arg(table, columnList(columns, true))),
          row_(QStringLiteral("(") + QStringList(qsizetype(columns.size()), QStringLiteral("?")).join(u',') + u')'),
          rowsPerStatement_(std::max<std::size_t>(1, kMostValues / std::max<std::size_t>(1, columns.size()))),
          full_(transfer, statement(rowsPerStatement_))
    {
        values_.reserve(rowsPerStatement_ * columns.size());
    }

    std::vector<db::Value>& values() { return values_; }
    // Called once a row's values are all appended, one for each column; the full statement expects
    // exactly rowsPerStatement_ times that number.
    void rowAdded()
    {
        if (++rows_ == rowsPerStatement_) {
            full_.exec(values_);
            values_.clear();
            rows_ = 0;
        }
    }
    // Must be called after the last row, as nothing else writes an unfinished group. With 66 rows
    // to a statement, 150 rows make two full ones and a last one of 18.
    void flush()
    {
        if (rows_ > 0)
            db::execute(transfer_, statement(rows_), values_);
        values_.clear();
        rows_ = 0;
    }

private:
    // Well under SQLite's limit of bound values in one statement.
    static constexpr std::size_t kMostValues = 2000;

    QString statement(std::size_t rows) const
    {
        return head_ + QStringList(qsizetype(rows), row_).join(u',');
    }

    db::Connection& transfer_;
    QString head_;
    QString row_;
    std::size_t rowsPerStatement_;
    // Prepared from the text built out of the members above, so it has to stay declared after
    // them.
    db::Query full_;
    std::vector<db::Value> values_;
    std::size_t rows_ = 0;
};

qint64 exportTable(db::Connection& company, db::Connection& transfer, const TransferTable& table,
                   const std::vector<db::Value>& bounds, const TransferProgress& progress)
{
    if (progress.status)
        progress.status(QStringLiteral("Exporting %1...").arg(table.name));
    // A template column that the company table lacks is left out of both the SELECT and the
    // INSERT.
    const std::vector<CarriedColumn> columns = carriedColumns(database::catalogue::columns(company, table.name),
                                                              database::catalogue::columns(transfer, table.name));
    const QString from = selection(table);
    // Counted only for a progress to show: a count reads the rows once more.
    const qint64 count =
        progress.row ? db::scalar(company, QStringLiteral("SELECT COUNT(*)") + from, bounds).toLongLong() : 0;
    QStringList sourceNames;
    for (const CarriedColumn& column : columns)
        sourceNames << (table.role == ImportRole::Lines ? QStringLiteral("l.") : QString()) + column.source;
    db::Query rows(company, QStringLiteral("SELECT ") + sourceNames.join(QStringLiteral(", ")) + from);
    rows.streamRows().exec(bounds);
    TransferRowBatch batch(transfer, table.name, columns);
    CarriedRow cells(columns);
    qint64 position = 0;
    while (rows.next()) {
        // Asked before each row is taken. The exception leaves the transaction uncommitted and
        // comes before any packing, so the target is not touched.
        if (progress.stopped && progress.stopped())
            throw TransferStopped(QStringLiteral("The export was stopped; the transfer file was not made."));
        ++position;
        try {
            // The select names the columns in the carried order.
            cells.read(rows, columns.size(), batch.values());
        } catch (const core::Error& error) {
            // The position counts from 1 in the order the rows are read, which lets the message
            // point to the row that failed.
            throw core::Error(QStringLiteral("%1, row %2: %3").arg(table.name).arg(position).arg(error.description()));
        }
        batch.rowAdded();
        if (progress.row)
            progress.row(position, count);
    }
    batch.flush();
    return position;
}

}  // namespace

qint64 exportTransferFile(db::Connection& company, const ExportRequest& request, const TransferProgress& progress)
{
    QTemporaryDir work;
    const QString file = work.filePath(kTransferEntryName);
    if (!work.isValid() || !QFile::copy(request.templatePath, file))
        throw core::Error(QStringLiteral("The transfer template %1 cannot be copied.").arg(request.templatePath));
    // The copy takes over the template's permissions, which may be read-only, while the rows have
    // to be written into it.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const std::vector<db::Value> bounds = {dayText(request.fromDay), dayText(request.toDay)};
    qint64 written = 0;
    {
        db::Connection transfer(db::ConnectionString::sqlite(file));
        db::Transaction transaction(transfer);
        for (const TransferTable& table : transferTables()) {
            // Without an included callback only the groups marked Always are exported.
            if (table.group == ExportGroup::Never || (table.group != ExportGroup::Always && (!request.included || !request.included(table.group))))
                continue;
            try {
                written += exportTable(company, transfer, table, bounds, progress);
            } catch (const TransferStopped&) {
                // A stop is passed on as it is, so that it is not reported as a failure of the
                // table.
                throw;
            } catch (const core::Error& error) {
                throw core::Error(QStringLiteral("The table %1 could not be exported: %2").arg(table.name, error.description()));
            }
        }
        // Leaving this block closes the connection, so the file is complete on disk before it is
        // packed.
        transaction.commit();
    }
    // Packed beside the target and put in its place only when complete.
    const QString part = request.target + QStringLiteral(".part");
    try {
        platform::packFiles(part, {file}, request.password);
        // The part file lies in the target's own folder, so this is a rename within one file
        // system, and it replaces an earlier target in one step.
        std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(request.target).toStdString());
    } catch (const std::filesystem::filesystem_error& error) {
        QFile::remove(part);
        throw core::Error(QStringLiteral("The transfer file %1 cannot be written: %2").arg(request.target, QString::fromLocal8Bit(error.code().message())));
    } catch (...) {
        // Whatever fails while packing, no half-made part file is left beside the target.
        QFile::remove(part);
        throw;
    }
    return written;
}

}  // namespace shell::transfer

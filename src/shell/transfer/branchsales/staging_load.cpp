/*
 * Loads one branch text file into a staging table, with the file's first line deciding which
 * columns are filled. loadStagingFile matches those names against the catalogue, prepares one
 * INSERT and runs it for every further line, with stagedValue turning each text into a value of
 * its column's kind. Text widths come from the company schema script, read once and shared by
 * later loads. Rows go in one at a time, so after an error the earlier ones stay until the caller
 * rolls back.
 */
#include "shell/transfer/branchsales/staging_load.h"

#include "core/decimal.h"
#include "core/error.h"
#include "database/catalogue.h"
#include "database/schema_runner.h"
#include "database/schema_widths.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shell/transfer/branchsales/branch_file.h"

#include <QFile>
#include <QFileInfo>

namespace shell::transfer {

namespace {

// Read on first use and kept for the life of the process, so a later change to the script is not
// noticed. A script that cannot be opened gives no widths, and text is then passed on uncut.
const database::TextWidths& schemaWidths()
{
    static const database::TextWidths widths = [] {
        QFile script(database::companySchemaScriptPath());
        return script.open(QIODevice::ReadOnly) ? database::declaredTextWidths(QString::fromUtf8(script.readAll()))
                                                : database::TextWidths();
    }();
    return widths;
}

// The empty test comes before the kind, so an empty field is null for numbers, dates and text
// alike.
db::Value stagedValue(const QString& text, const database::CatalogueColumn& column, int width)
{
    if (text.isEmpty())
        return {};
    switch (column.kind) {
    case database::ColumnClass::SmallInt:
    case database::ColumnClass::Int:
    // A kind the catalogue does not class more closely is read as a whole number too, so "12.5" is
    // refused for it.
    case database::ColumnClass::Other: {
        bool whole = false;
        const qlonglong number = text.toLongLong(&whole);
        if (!whole)
            throw core::Error(QStringLiteral("\"%1\" is no whole number for %2.").arg(text, column.name));
        return db::Value(number);
    }
    case database::ColumnClass::Numeric:
    case database::ColumnClass::Float: {
        const std::optional<core::Decimal> number = core::Decimal::parse(text);
        if (!number)
            throw core::Error(QStringLiteral("\"%1\" is no number for %2.").arg(text, column.name));
        return db::Value(*number);
    }
    case database::ColumnClass::Date:
    case database::ColumnClass::Timestamp: {
        const QDate day = branchDay(text);
        if (!day.isValid())
            throw core::Error(QStringLiteral("\"%1\" is no date (dd/MM/yyyy) for %2.").arg(text, column.name));
        return db::Value(day);
    }
    case database::ColumnClass::Text:
        break;
    }
    // A width of 0 means that none is known. With a width of 4, "ABCDEF" is stored as "ABCD"
    // without a message.
    return db::Value(width > 0 ? text.left(width) : text);
}

}  // namespace

qint64 loadStagingFile(db::Connection& connection, const QString& path, const QString& table, const QString& codePage,
                       const std::function<void(qint64, qint64)>& progress)
{
    const QString file = QFileInfo(path).fileName();
    const QStringList lines = branchFileLines(path, codePage);
    if (lines.isEmpty())
        throw core::Error(QStringLiteral("The file %1 is empty: line 1 must name the columns.").arg(file));
    const std::vector<database::CatalogueColumn> tableColumns = database::catalogue::columns(connection, table);
    // Widths are looked up by table and column names in lower case. An unknown table gives an
    // empty hash, whose lookups return 0 and so cut nothing.
    const QHash<QString, int> widths = schemaWidths().value(table.toLower());
    std::vector<database::CatalogueColumn> columns;
    QStringList names;
    // The first empty name ends the list: of the names A, empty and B only A is loaded, and the
    // later fields of every row are ignored.
    for (const QString& name : branchFields(lines.front())) {
        if (name.isEmpty())
            break;
        const auto found = std::find_if(tableColumns.begin(), tableColumns.end(), [&](const database::CatalogueColumn& c) {
            return c.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == tableColumns.end())
            throw core::Error(QStringLiteral("The file %1, line 1: \"%2\" is not a column of %3.").arg(file, name, table));
        columns.push_back(*found);
        // Takes the catalogue's spelling, not the file's. Column names cannot be bound as
        // parameters, so only names found in the table get into the SQL text.
        names << found->name;
    }
    if (columns.empty())
        throw core::Error(QStringLiteral("The file %1, line 1 names no column.").arg(file));
    // Three columns give VALUES (?,?,?). The statement is built once and executed again for each
    // row.
    db::Query insert(connection, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(table, names.join(QStringLiteral(", ")),
                                          QStringList(names.size(), QStringLiteral("?")).join(u',')));
    // Reused for all rows. Every slot is written again each time, because a row with too few
    // fields yields empty text for the missing ones, which becomes null.
    std::vector<db::Value> values(columns.size());
    for (qsizetype line = 1; line < lines.size(); ++line) {
        try {
            const QStringList fields = branchFields(lines[line]);
            for (std::size_t i = 0; i < columns.size(); ++i)
                values[i] = stagedValue(fields.value(qsizetype(i)), columns[i], widths.value(columns[i].name.toLower()));
            insert.exec(values);
        } catch (const core::Error& error) {
            throw core::Error(QStringLiteral("The file %1, line %2: %3").arg(file).arg(line + 1).arg(error.description()));
        }
        // Called after the row is in: a file of three lines reports 1 of 2, then 2 of 2.
        if (progress)
            progress(line, lines.size() - 1);
    }
    return lines.size() - 1;
}

}  // namespace shell::transfer

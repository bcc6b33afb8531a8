#include "shell/transfer/dump/table_dump.h"

#include "core/decimal.h"
#include "core/error.h"
#include "core/exchange_text.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>

namespace shell::transfer::table_dump {

namespace {

using database::ColumnClass;

// Rows written to the file a batch at a time.
constexpr int kRowsPerWrite = 512;

bool isBare(ColumnClass kind)
{
    return kind == ColumnClass::SmallInt || kind == ColumnClass::Int || kind == ColumnClass::Float ||
           kind == ColumnClass::Numeric;
}

QString bareText(ColumnClass kind, const QVariant& value)
{
    if (kind == ColumnClass::Float)
        return core::exchangeNumber(value.toDouble());
    if (kind == ColumnClass::Numeric) {
        // SQLite hands NUMERIC over as a float, PostgreSQL as its exact text.
        const QString text =
            value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'f', 4) : value.toString();
        if (const auto number = core::Decimal::parse(text))
            return core::exchangeNumber(*number);
    }
    return value.toString();
}

QDateTime momentOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return QDateTime::fromString(value.toString().replace(u' ', u'T'), Qt::ISODate);
}

QString quotedText(ColumnClass kind, const QVariant& value)
{
    if (kind == ColumnClass::Date) {
        const QDate date = value.typeId() == QMetaType::QDate ? value.toDate() : momentOf(value).date();
        if (date.isValid())
            return core::exchangeDate(date);
    }
    if (kind == ColumnClass::Timestamp) {
        const QDateTime moment = momentOf(value);
        if (moment.isValid())
            return core::exchangeDateTime(moment);
    }
    return value.toString().trimmed();
}

QByteArray line(const QStringList& values)
{
    return core::toWindows1252(values.join(u',')) + "\r\n";
}

bool stopped(const Progress& progress)
{
    return progress.stopped && progress.stopped();
}

}  // namespace

QString dumpedValue(ColumnClass kind, const QVariant& value)
{
    if (isBare(kind))
        return value.isNull() ? QString() : bareText(kind, value).replace(u',', u' ');
    if (value.isNull())
        return QStringLiteral("''");
    return u'\'' + quotedText(kind, value).replace(u',', u' ') + u'\'';
}

void writeTable(db::Connection& connection, const QString& table, const QString& path, const Progress& progress)
{
    const std::vector<database::CatalogueColumn> columns = database::catalogue::columns(connection, table);
    QStringList names;
    for (const database::CatalogueColumn& column : columns)
        names << column.name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw core::Error(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
    QByteArray pending = line(names);

    const QString quoted = connection.dialect().quoteIdentifier(table);
    const qint64 rows = progress.row ? db::scalar(connection, "SELECT COUNT(*) FROM " + quoted).toLongLong() : 0;
    db::Query read(connection, "SELECT * FROM " + quoted);
    read.streamRows().exec();
    qint64 row = 0;
    QStringList values;
    while (!stopped(progress) && read.next()) {
        values.clear();
        for (int i = 0; i < int(columns.size()); ++i)
            values << dumpedValue(columns[i].kind, read.value(i));
        pending += line(values);
        if (++row % kRowsPerWrite == 0) {
            file.write(pending);
            pending.clear();
            if (progress.row)
                progress.row(row, rows);
        }
    }
    read.readToEnd();
    file.write(pending);
    if (!file.flush())
        throw core::Error(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
}

QStringList dumpDatabase(db::Connection& connection, const QString& folder, const Progress& progress)
{
    const QDir target(folder);
    const QStringList tables = database::catalogue::userTables(connection);
    QStringList written;
    QStringList files;
    for (int position = 0; position < tables.size() && !stopped(progress); ++position) {
        const QString& table = tables[position];
        if (progress.table)
            progress.table(table, position + 1, int(tables.size()));
        const QString path = target.filePath(table + QStringLiteral(".txt"));
        try {
            writeTable(connection, table, path, progress);
        } catch (const core::Error& error) {
            if (progress.tableFailed)
                progress.tableFailed(error);
        }
        if (QFile::exists(path)) {
            written << table;
            files << path;
        }
    }
    platform::packFiles(target.filePath(kArchiveName), files);
    for (const QString& path : files)
        QFile::remove(path);
    return written;
}

}  // namespace shell::transfer::table_dump

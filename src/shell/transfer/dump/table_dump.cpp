#include "shell/transfer/dump/table_dump.h"

#include "core/error.h"
#include "core/exchange_text.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QStringView>
#include <QFile>

#include <algorithm>
#include <charconv>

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

// Each value is written straight into the file's bytes: a dump passes
// millions of them.
void appendText(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    for (const QChar character : text)
        *to++ = character == u',' ? ' ' : core::toWindows1252(character);
}

void appendChars(QByteArray& out, const char* from, const char* to)
{
    out.append(from, to - from);
}

// "12.5000" as "12.5", "3.0000" as "3".
template <class Text>
qsizetype withoutTrailingZeros(const Text& text, qsizetype size, bool hasPoint)
{
    if (!hasPoint)
        return size;
    while (size > 0 && text[size - 1] == '0')
        --size;
    if (size > 0 && text[size - 1] == '.')
        --size;
    return size;
}

void appendBare(QByteArray& out, ColumnClass kind, const QVariant& value)
{
    char buffer[64];
    const auto type = value.typeId();
    if (type == QMetaType::Double) {
        const double number = value.toDouble();
        const auto written = kind == ColumnClass::Float
                                 ? std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 15)
                                 : std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 4);
        const bool hasPoint = std::find(buffer, written.ptr, '.') != written.ptr;
        const qsizetype size =
            kind == ColumnClass::Float ? written.ptr - buffer : withoutTrailingZeros(buffer, written.ptr - buffer, hasPoint);
        return appendChars(out, buffer, buffer + size);
    }
    if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Bool) {
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value.toLongLong());
        return appendChars(out, buffer, written.ptr);
    }
    // PostgreSQL hands NUMERIC over as its exact text.
    const QString text = value.toString();
    const QStringView view(text);
    appendText(out, view.first(kind == ColumnClass::Numeric ? withoutTrailingZeros(view, view.size(), view.contains(u'.'))
                                                          : view.size()));
}

// SQLite keeps dates and times as ISO text ("2026-01-05", "2026-01-05T10:30:00"
// or with a blank); they are cut to the exchange forms without parsing.
void appendQuoted(QByteArray& out, ColumnClass kind, const QVariant& value)
{
    const auto type = value.typeId();
    QString text = type == QMetaType::QDate       ? core::exchangeDate(value.toDate())
                   : type == QMetaType::QDateTime ? (kind == ColumnClass::Date ? core::exchangeDate(value.toDateTime().date())
                                                                               : core::exchangeDateTime(value.toDateTime()))
                                                  : value.toString();
    QStringView view(text);
    if (kind == ColumnClass::Date)
        view = view.first(std::min<qsizetype>(view.size(), 10));
    else if (kind == ColumnClass::Timestamp && type != QMetaType::QDateTime) {
        view = view.first(std::min<qsizetype>(view.size(), 19));
        if (view.size() == 19 && view.sliced(11) == u"00:00:00")
            view = view.first(10);
    } else
        view = view.trimmed();
    out += '\'';
    const qsizetype at = out.size();
    appendText(out, view);
    if (kind == ColumnClass::Timestamp && out.size() > at + 10)
        out[at + 10] = ' ';
    out += '\'';
}

QByteArray headerLine(const QStringList& names)
{
    return core::toWindows1252(names.join(u',')) + "\r\n";
}

bool stopped(const Progress& progress)
{
    return progress.stopped && progress.stopped();
}

}  // namespace

void appendValue(QByteArray& out, ColumnClass kind, const QVariant& value)
{
    if (isBare(kind)) {
        if (!value.isNull())
            appendBare(out, kind, value);
        return;
    }
    if (value.isNull())
        out += "''";
    else
        appendQuoted(out, kind, value);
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
    QByteArray pending = headerLine(names);

    const QString quoted = connection.dialect().quoteIdentifier(table);
    const qint64 rows = progress.row ? db::scalar(connection, "SELECT COUNT(*) FROM " + quoted).toLongLong() : 0;
    db::Query read(connection, "SELECT * FROM " + quoted);
    read.streamRows().exec();
    qint64 row = 0;
    while (!stopped(progress) && read.next()) {
        for (int i = 0; i < int(columns.size()); ++i) {
            if (i > 0)
                pending += ',';
            appendValue(pending, columns[i].kind, read.value(i));
        }
        pending += "\r\n";
        if (++row % kRowsPerWrite == 0) {
            file.write(pending);
            pending.truncate(0);  // keeps its room for the next rows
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

#include "shell/transfer/dump/table_dump.h"

#include "core/error.h"
#include "core/exchange_text.h"
#include "platform/db/cell_reader.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/zip/zip_archive.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QStringView>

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

// ASCII only: each byte is its own Windows-1252 character.
void appendText(QByteArray& out, QByteArrayView text)
{
    const qsizetype at = out.size();
    out.append(text);
    for (char* to = out.data() + at; to != out.data() + out.size(); ++to) {
        if (*to == ',')
            *to = ' ';
    }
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

void appendReal(QByteArray& out, ColumnClass kind, double number)
{
    char buffer[64];
    const auto written = kind == ColumnClass::Float
                             ? std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 15)
                             : std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed, 4);
    const bool hasPoint = std::find(buffer, written.ptr, '.') != written.ptr;
    const qsizetype size =
        kind == ColumnClass::Float ? written.ptr - buffer : withoutTrailingZeros(buffer, written.ptr - buffer, hasPoint);
    appendChars(out, buffer, buffer + size);
}

void appendInteger(QByteArray& out, std::int64_t number)
{
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    appendChars(out, buffer, written.ptr);
}

void appendBare(QByteArray& out, ColumnClass kind, const QVariant& value)
{
    const auto type = value.typeId();
    if (type == QMetaType::Double)
        return appendReal(out, kind, value.toDouble());
    if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Bool)
        return appendInteger(out, value.toLongLong());
    // PostgreSQL hands NUMERIC over as its exact text.
    const QString text = value.toString();
    const QStringView view(text);
    appendText(out, view.first(kind == ColumnClass::Numeric ? withoutTrailingZeros(view, view.size(), view.contains(u'.'))
                                                          : view.size()));
}

bool isMidnight(QStringView time)
{
    return time == u"00:00:00";
}

bool isMidnight(QByteArrayView time)
{
    return time == QByteArrayView("00:00:00");
}

// A quoted value's text, cut to its column's form: SQLite keeps dates and
// times as ISO text ("2026-01-05", "2026-01-05T10:30:00" or with a blank),
// cut to the exchange forms without parsing.
template <class View>
void appendCut(QByteArray& out, ColumnClass kind, View view, bool fromDateTime)
{
    if (kind == ColumnClass::Date)
        view = view.first(std::min<qsizetype>(view.size(), 10));
    else if (kind == ColumnClass::Timestamp && !fromDateTime) {
        view = view.first(std::min<qsizetype>(view.size(), 19));
        if (view.size() == 19 && isMidnight(view.sliced(11)))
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

void appendQuoted(QByteArray& out, ColumnClass kind, const QVariant& value)
{
    const auto type = value.typeId();
    const QString text = type == QMetaType::QDate       ? core::exchangeDate(value.toDate())
                         : type == QMetaType::QDateTime ? (kind == ColumnClass::Date ? core::exchangeDate(value.toDateTime().date())
                                                                                     : core::exchangeDateTime(value.toDateTime()))
                                                        : value.toString();
    appendCut(out, kind, QStringView(text), type == QMetaType::QDateTime);
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// A row's cells as the back end holds them, into the file's bytes. An ASCII
// text, the bulk of a dump, stands for itself in Windows-1252, so it goes
// in without a QString or QVariant of its own; the rest as appendValue has it.
class CellWriter final : public db::CellReader {
public:
    CellWriter(QByteArray& out, const std::vector<database::CatalogueColumn>& columns) : out_(out), columns_(columns) {}

    void at(int index) override
    {
        if (index > 0)
            out_ += ',';
        kind_ = columns_[index].kind;
    }
    void integer(std::int64_t value) override
    {
        if (isBare(kind_))
            appendInteger(out_, value);
        else
            appendValue(out_, kind_, qlonglong(value));
    }
    void real(double value) override
    {
        if (isBare(kind_))
            appendReal(out_, kind_, value);
        else
            appendValue(out_, kind_, value);
    }
    void text(const char* utf8, qsizetype size) override
    {
        const QByteArrayView bytes(utf8, size);
        if (isBare(kind_) || !isAscii(bytes))
            appendValue(out_, kind_, QString::fromUtf8(bytes));
        else
            appendCut(out_, kind_, bytes, false);
    }
    void variant(const QVariant& value) override { appendValue(out_, kind_, value); }

private:
    QByteArray& out_;
    const std::vector<database::CatalogueColumn>& columns_;
    ColumnClass kind_ = ColumnClass::Text;
};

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
    CellWriter cells(pending, columns);
    while (!stopped(progress) && read.next()) {
        read.readRow(int(columns.size()), cells);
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

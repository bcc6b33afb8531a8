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
#include <string>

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
void appendText(std::string& out, QStringView text)
{
    const std::size_t at = out.size();
    out.resize(at + std::size_t(text.size()));
    char* to = out.data() + at;
    for (const QChar character : text)
        *to++ = character == u',' ? ' ' : core::toWindows1252(character);
}

void appendChars(std::string& out, const char* from, const char* to)
{
    out.append(from, std::size_t(to - from));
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

void appendReal(std::string& out, ColumnClass kind, double number)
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

void appendInteger(std::string& out, std::int64_t number)
{
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    appendChars(out, buffer, written.ptr);
}

void appendBare(std::string& out, ColumnClass kind, const QVariant& value)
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

// The blanks trimmed() takes off: ASCII ones from bytes, Unicode ones from a QString.
bool isTrimmed(char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

bool isTrimmed(QChar character)
{
    return character.isSpace();
}

// A quoted value's text cut to its column's form: SQLite keeps dates and
// times as ISO text ("2026-01-05", "2026-01-05T10:30:00" or with a blank),
// cut to the exchange forms without parsing.
template <class View>
View cut(ColumnClass kind, View view, bool fromDateTime)
{
    if (kind == ColumnClass::Date)
        return view.first(std::min<qsizetype>(view.size(), 10));
    if (kind == ColumnClass::Timestamp && !fromDateTime) {
        view = view.first(std::min<qsizetype>(view.size(), 19));
        return view.size() == 19 && isMidnight(view.sliced(11)) ? view.first(10) : view;
    }
    // Most texts have no blank at either end: no call to trim them.
    if (view.isEmpty() || (!isTrimmed(view.front()) && !isTrimmed(view.back())))
        return view;
    return view.trimmed();
}

// A timestamp's date and time stand apart by a blank.
void separateTime(std::string& out, ColumnClass kind, std::size_t textAt, std::size_t textSize)
{
    if (kind == ColumnClass::Timestamp && textSize > 10)
        out[textAt + 10] = ' ';
}

void appendCut(std::string& out, ColumnClass kind, QStringView view, bool fromDateTime)
{
    out += '\'';
    const std::size_t at = out.size();
    appendText(out, cut(kind, view, fromDateTime));
    separateTime(out, kind, at, out.size() - at);
    out += '\'';
}

// `text` into the file's bytes in one pass, a comma as a blank, quoted when
// asked; false, with nothing written, unless it is ASCII, whose every byte
// is its own Windows-1252 character.
inline bool appendAsciiText(std::string& out, QByteArrayView text, bool quoted)
{
    const std::size_t at = out.size();
    out.resize(at + std::size_t(text.size()) + (quoted ? 2 : 0));
    char* to = out.data() + at;
    if (quoted)
        *to++ = '\'';
    unsigned char seen = 0;
    for (const char byte : text) {
        seen |= static_cast<unsigned char>(byte);
        *to++ = byte == ',' ? ' ' : byte;
    }
    if (quoted)
        *to = '\'';
    if (seen >= 0x80) {
        out.resize(at);
        return false;
    }
    return true;
}

// An ASCII text as appendCut writes it; false, with nothing written, for
// any other text.
bool appendAscii(std::string& out, ColumnClass kind, QByteArrayView text)
{
    const QByteArrayView view = cut(kind, text, false);
    const std::size_t at = out.size();
    if (!appendAsciiText(out, view, true))
        return false;
    separateTime(out, kind, at + 1, std::size_t(view.size()));
    return true;
}

// A number handed over as text (PostgreSQL's NUMERIC), as appendBare
// writes it; false, with nothing written, unless it is ASCII.
bool appendBareAscii(std::string& out, ColumnClass kind, QByteArrayView text)
{
    if (kind == ColumnClass::Numeric)
        text = text.first(withoutTrailingZeros(text, text.size(), text.contains('.')));
    return appendAsciiText(out, text, false);
}

void appendQuoted(std::string& out, ColumnClass kind, const QVariant& value)
{
    const auto type = value.typeId();
    const QString text = type == QMetaType::QDate       ? core::exchangeDate(value.toDate())
                         : type == QMetaType::QDateTime ? (kind == ColumnClass::Date ? core::exchangeDate(value.toDateTime().date())
                                                                                     : core::exchangeDateTime(value.toDateTime()))
                                                        : value.toString();
    appendCut(out, kind, QStringView(text), type == QMetaType::QDateTime);
}

// A row's cells as the back end holds them, into the file's bytes. An ASCII
// text, the bulk of a dump, stands for itself in Windows-1252, so it goes
// in without a QString or QVariant of its own; the rest as appendValue has it.
class CellWriter final : public db::CellReader {
public:
    CellWriter(std::string& out, const std::vector<database::CatalogueColumn>& columns) : out_(out), columns_(columns) {}

    void at(int index) override
    {
        if (index > 0)
            out_.push_back(',');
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
        const QByteArrayView view(utf8, size);
        if (isBare(kind_) ? !appendBareAscii(out_, kind_, view) : !appendAscii(out_, kind_, view))
            appendValue(out_, kind_, QString::fromUtf8(utf8, size));
    }
    void variant(const QVariant& value) override { appendValue(out_, kind_, value); }
    // Each column's kind is known here, so NUMERIC and dates come as the
    // server's text.
    bool takesServerText() const override { return true; }

private:
    std::string& out_;
    const std::vector<database::CatalogueColumn>& columns_;
    ColumnClass kind_ = ColumnClass::Text;
};

std::string headerLine(const QStringList& names)
{
    return (core::toWindows1252(names.join(u',')) + "\r\n").toStdString();
}

bool stopped(const Progress& progress)
{
    return progress.stopped && progress.stopped();
}

}  // namespace

void appendValue(std::string& out, ColumnClass kind, const QVariant& value)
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
    std::string pending = headerLine(names);
    pending.reserve(std::size_t(1) << 16);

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
            file.write(pending.data(), qint64(pending.size()));
            pending.clear();  // keeps its room for the next rows
            if (progress.row)
                progress.row(row, rows);
        }
    }
    read.readToEnd();
    file.write(pending.data(), qint64(pending.size()));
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

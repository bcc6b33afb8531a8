/*
 * Turns the text libpq gives for a cell into a value. The column's type id is mapped to a Qt meta
 * type, and that choice steers both ways out: pgCell() builds a QVariant, while readPgCell() hands
 * numbers and texts straight to a reader that accepts them and falls back to pgCell() for the
 * rest. Cell texts must end in a zero byte, since some conversions ignore the length.
 */
#include "platform/db/pg_cell.h"

#include "platform/db/libpq.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtNumeric>

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace db {

namespace {

// From PostgreSQL's catalog (pg_type.dat).
enum : PgType {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kRegProc = 24,
    kOid = 26,
    kXid = 28,
    kCid = 29,
    kFloat4 = 700,
    kFloat8 = 701,
    kAbsTime = 702,
    kRelTime = 703,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

// Looks at the half-open range from `from` up to but not including `to`.
bool digits(const char* text, int from, int to)
{
    for (int i = from; i < to; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Checks nothing itself: digits() must have accepted the same range first.
int number(const char* text, int from, int to)
{
    int value = 0;
    for (int i = from; i < to; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

// "2026-01-31" read without building a string; anything else (BC years,
// infinity) as the driver reads it.
bool isIsoDate(const char* text, int length)
{
    // The length comes first, so that the fixed positions after it lie within the text.
    return length == 10 && text[4] == '-' && text[7] == '-' && digits(text, 0, 4) && digits(text, 5, 7)
           && digits(text, 8, 10);
}

QDate pgDate(const char* text, int length)
{
    if (isIsoDate(text, length))
        return QDate(number(text, 0, 4), number(text, 5, 7), number(text, 8, 10));
    return QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate);
}

QVariant pgFloating(PgType type, const char* text)
{
    // NUMERIC stays text, because a double would round its digits: 0.10 remains "0.10".
    if (type == kNumeric)
        return QString::fromLatin1(text);
    bool ok = false;
    double value = QByteArray(text).toDouble(&ok);
    // PostgreSQL writes the special values as words. Any other text that is no number gives an
    // invalid QVariant.
    if (!ok) {
        if (qstricmp(text, "NaN") == 0)
            value = qQNaN();
        else if (qstricmp(text, "Infinity") == 0)
            value = qInf();
        else if (qstricmp(text, "-Infinity") == 0)
            value = -qInf();
        else
            return QVariant();
    }
    return value;
}

// Without a QMetaType, which costs a lookup in Qt: asked for every cell.
inline QMetaType::Type pgTypeId(PgType type)
{
    switch (type) {
    case kBool:
        return QMetaType::Bool;
    case kInt8:
        return QMetaType::LongLong;
    case kInt2:
    case kInt4:
    case kOid:
    case kRegProc:
    case kXid:
    case kCid:
        return QMetaType::Int;
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return QMetaType::Double;
    case kAbsTime:
    case kRelTime:
    case kDate:
        return QMetaType::QDate;
    case kTime:
    case kTimeTz:
        return QMetaType::QTime;
    case kTimestamp:
    case kTimestampTz:
        return QMetaType::QDateTime;
    case kBytea:
        return QMetaType::QByteArray;
    // A type not listed, such as an enum or uuid, is read as its text.
    default:
        return QMetaType::QString;
    }
}

}  // namespace

QMetaType pgColumnType(PgType type)
{
    return QMetaType(pgTypeId(type));
}

QVariant pgCell(PgType type, const char* text, int length, bool null)
{
    // The null still carries the column's type, so a NULL date is a null QDate and not an invalid
    // QVariant.
    if (null)
        return QVariant(pgColumnType(type), nullptr);
    switch (pgTypeId(type)) {
    case QMetaType::Bool:
        return QVariant(text[0] == 't');
    case QMetaType::LongLong: {
        // Wraps the characters without copying them. "42" comes back as a qulonglong and "-42" as
        // a qlonglong, so the variant's type can differ between rows of one column.
        const QByteArray digits = QByteArray::fromRawData(text, length);
        if (text[0] == '-')
            return digits.toLongLong();
        return digits.toULongLong();
    }
    case QMetaType::Int:
        return std::atoi(text);
    case QMetaType::Double:
        return pgFloating(type, text);
    case QMetaType::QDate:
        return pgDate(text, length);
    case QMetaType::QTime:
        return QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate);
    case QMetaType::QDateTime:
        // Text with an offset (timestamptz) is converted to local time; text without one is taken
        // as local already and stays as it is.
        return QDateTime::fromString(QString::fromLatin1(text, length), Qt::ISODate).toLocalTime();
    case QMetaType::QByteArray: {
        size_t size = 0;
        // libpq allocates the result, so the bytes are copied into the QByteArray before
        // PQfreemem() gives them back.
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        QByteArray value(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return value;
    }
    default:
        return QString::fromUtf8(text, length);
    }
}

void readPgCell(PgType type, const char* text, int length, bool null, CellReader& reader)
{
    // A NULL takes the variant path whatever the reader accepts, since integer() and text() get no
    // null flag.
    if (!null && reader.takesServerText()) {
        switch (pgTypeId(type)) {
        case QMetaType::Int:
        case QMetaType::LongLong: {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(text, text + length, value);
            // The whole cell must be a number that fits: "1234" reaches integer() with no QVariant
            // made, and anything left over goes to pgCell().
            if (error == std::errc() && end == text + length)
                return reader.integer(value);
            break;
        }
        case QMetaType::Double:
            // Float columns go on to pgCell(), which turns words such as "NaN" into doubles.
            if (type == kNumeric)
                return reader.text(text, length);
            break;
        case QMetaType::QDate:
            // Only the plain ten-character form is passed as text; "infinity" or a BC year goes to
            // pgCell().
            if (type == kDate && isIsoDate(text, length))
                return reader.text(text, length);
            break;
        case QMetaType::QString:
            return reader.text(text, length);
        default:
            break;
        }
    }
    reader.variant(pgCell(type, text, length, null));
}

}  // namespace db

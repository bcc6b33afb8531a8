#include "platform/db/column_conversion.h"

#include <QLocale>

#include <limits>

namespace db {

namespace {

constexpr int kIsoDateLength = 10;

bool isFloating(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::Float;
}

}  // namespace

std::optional<core::Decimal> toDecimal(const QVariant& value)
{
    if (value.isNull())
        return core::Decimal();
    if (isFloating(value))
        return realToDecimal(value.toDouble());
    if (value.typeId() == QMetaType::LongLong)
        return wholeToDecimal(value.toLongLong());
    return core::Decimal::parse(value.toString());
}

std::optional<core::Decimal> wholeToDecimal(std::int64_t whole)
{
    // SQLite keeps whole numbers of a NUMERIC column as integers.
    constexpr std::int64_t kMostWhole = std::numeric_limits<std::int64_t>::max() / core::Decimal::kScale;
    if (whole >= -kMostWhole && whole <= kMostWhole)
        return core::Decimal::fromUnits(whole * core::Decimal::kScale);
    return core::Decimal::parse(QString::number(whole));
}

std::optional<core::Decimal> realToDecimal(double value)
{
    // SQLite keeps NUMERIC columns as REAL, so sums come back as doubles like
    // 0.30000000000000004. The shortest text that reads back as the same
    // double is the decimal that was stored; rounding it to four places
    // gives 0.3000. A double keeps all four places of values below about 5e11.
    if (const auto nearest = core::Decimal::ofNearestDouble(value))
        return nearest;
    return core::Decimal::parse(QString::number(value, 'g', QLocale::FloatingPointShortest));
}

std::optional<core::Decimal> textToDecimal(const char* utf8, qsizetype size)
{
    // A number's text is ASCII, read where it lies; any other through its QString.
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(utf8[i]) >= 0x80)
            return core::Decimal::parse(QString::fromUtf8(utf8, size));
    return core::Decimal::parse(std::string_view(utf8, std::size_t(size)));
}

std::optional<std::int64_t> toInteger(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (!isFloating(value)) {
        bool ok = false;
        const qlonglong integer = value.toLongLong(&ok);
        if (ok)
            return integer;
    }
    // "5.0000" from a numeric column, or a REAL: the whole part.
    const auto decimal = toDecimal(value);
    if (!decimal)
        return std::nullopt;
    return decimal->truncated();
}

std::optional<QDate> toDate(const QVariant& value)
{
    if (value.isNull())
        return QDate();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QDate date = QDate::fromString(value.toString().left(kIsoDateLength), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> toDateTime(const QVariant& value)
{
    if (value.isNull())
        return QDateTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString();
    if (text.size() == kIsoDateLength) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        return date.startOfDay();
    }
    // Accepts both "yyyy-MM-dd HH:mm:ss" (SQLite's datetime()) and the 'T'
    // form, with or without milliseconds.
    const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dateTime.isValid())
        return std::nullopt;
    return dateTime;
}

}  // namespace db

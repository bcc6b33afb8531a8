/*
 * Converts a formula value to and from Qt, decimal and database types, and compares two values
 * that may differ in type. Numbers have two forms under one type: core::Decimal, and Wide for
 * whole numbers past its range. toNumber throws for a Wide, so code that handles numbers asks
 * wideWhole first. compareValues tries pairs of the same type, then uses the same conversions to
 * bring both sides to dates, numbers, flags or text.
 */
#include "report/formula/value.h"

#include "core/error.h"
#include "platform/db/value.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace report {

namespace {

template <class T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// "yyyy-MM-dd" at the start of the text, as SQLite keeps dates: the common
// case, read without a pattern match.
QDate isoDatePrefix(const QString& t)
{
    // The length test comes first because the indexing relies on it. What follows the tenth
    // character is ignored: '2024-03-05 10:00' gives 5 March.
    if (t.size() < 10 || t[4] != u'-' || t[7] != u'-')
        return {};
    const auto digits = [&](int from, int count) {
        int n = 0;
        for (int i = from; i < from + count; ++i) {
            // ASCII digits, the common case, without Qt's character tables.
            const char16_t c = t[i].unicode();
            if (c >= u'0' && c <= u'9')
                n = n * 10 + (c - u'0');
            else if (t[i].isDigit())
                n = n * 10 + t[i].digitValue();
            else
                return -1;
        }
        return n;
    };
    const int y = digits(0, 4);
    const int m = digits(5, 2);
    const int d = digits(8, 2);
    // QDate itself rejects impossible days, so '2024-02-30' comes back invalid and callers must
    // test isValid.
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

QDateTime parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    // Only a bare date takes this way out; a longer text may carry a time that isoDatePrefix would
    // drop.
    if (t.size() == 10) {
        const QDate d = isoDatePrefix(t);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const char* form : {"yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                             "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm", "yyyy-MM-dd HH:mm"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(form));
        if (dt.isValid())
            return dt;
    }
    // Comes last because parseDate ignores a time after an ISO date. Text it cannot read either
    // gives an invalid QDateTime.
    const QDate d = Value::parseDate(t);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

// In ten-thousandths of 128 bits, so that a whole number past the decimal's
// range meets a decimal exactly.
__int128 numberUnits(const Value& v)
{
    // 1.5 is 15000 units. The whole number 10^15 needs 10^19, more than 64 bits hold, hence the
    // cast before the multiplication.
    if (const auto wide = v.wideWhole())
        return __int128(*wide) * core::Decimal::kScale;
    return v.toNumber().units();
}

int compareNumbers(const Value& a, const Value& b)
{
    // Units are compared as soon as one side is a Wide, for which toNumber would throw. Other
    // types pass through toNumber: a flag counts as 0 or 1.
    if (!a.wideWhole() && !b.wideWhole())
        return threeWay(a.toNumber(), b.toNumber());
    return threeWay(numberUnits(a), numberUnits(b));
}

bool isTemporal(Value::Type t) { return t == Value::Type::Date || t == Value::Type::DateTime; }

// A plain date on either side reduces both to days, so 5 March equals 5 March 14:30. Otherwise the
// time counts, and a text that holds only a date means midnight.
int compareTemporal(const Value& a, const Value& b)
{
    if (a.type() == Value::Type::Date || b.type() == Value::Type::Date)
        return threeWay(a.toDate(), b.toDate());
    return threeWay(a.toDateTime(), b.toDateTime());
}

int compareTexts(const QString& a, const QString& b)
{
    // Equal texts, as a group's key is row after row, need no case folding.
    if (a == b)
        return 0;
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// An invalid date is not stored, and data_ keeps its default.
Value::Value(const QDate& v)
{
    if (v.isValid())
        data_ = v;
}

Value::Value(const QDateTime& v)
{
    if (v.isValid())
        data_ = v;
}

Value Value::wholeNumber(std::int64_t v)
{
    // The largest whole number whose ten-thousandths fit 64 bits, 922337203685477; one more, and
    // the value is held as Wide.
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max() / core::Decimal::kScale;
    Value value;
    if (v > kLargest || v < -kLargest)
        value.data_ = Wide{v};
    else
        value.data_ = core::Decimal(v);
    return value;
}

// False for other types, without conversion. Each UTF-16 unit takes at least one byte of UTF-8, so
// a held text with more units than the argument has bytes cannot match; é, one unit and two bytes,
// is left to Qt.
bool Value::isText(QUtf8StringView text) const
{
    const QString* held = std::get_if<QString>(&data_);
    // A text of as many UTF-16 units as UTF-8 bytes is ASCII, compared here;
    // a shorter one holds other characters.
    if (!held || held->size() > text.size())
        return false;
    if (held->size() < text.size())
        return QAnyStringView::equal(*held, text);
    const QChar* units = held->constData();
    const char* bytes = text.data();
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80)
            return QAnyStringView::equal(*held, text);
        if (units[i].unicode() != byte)
            return false;
    }
    return true;
}

std::optional<std::int64_t> Value::wideWhole() const
{
    if (data_.index() != kWideIndex)
        return std::nullopt;
    return std::get<Wide>(data_).value;
}

Value Value::fromDouble(double d)
{
    // An amount of four places or fewer, as SQLite hands NUMERIC columns
    // back, is read without going through its text: no other decimal of
    // four places lies as near to a double of that size.
    const double units = d * 10000;
    // Below this bound a double holds the rounded units exactly. 12.34 becomes 123400 units, which
    // divide back to the same double, so it is taken; a third gives 3333, which does not, and goes
    // on through its text.
    if (std::abs(units) < 1e15) {
        const long long rounded = std::llround(units);
        if (double(rounded) / 10000 == d)
            return Value(core::Decimal::fromUnits(rounded));
    }
    const QString text = QString::number(d, 'g', 17);
    if (const auto decimal = core::Decimal::parse(text))
        return Value(*decimal);
    // A whole number as large as an id, as a float gives it back.
    if (std::abs(d) < 0x1p63 && d == std::trunc(d))
        return wholeNumber(std::int64_t(d));
    return Value(core::Decimal::fromText(text));
}

Value Value::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Integer ids past the decimal's range stay exact as Wide.
        return wholeNumber(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    case QMetaType::QDate:
        return Value(v.toDate());
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    case QMetaType::QString:
        return Value(v.toString());
    default:
        break;
    }
    if (v.canConvert<core::Decimal>())
        return Value(v.value<core::Decimal>());
    return Value(v.toString());
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(data_);
    case Type::Number:
        // wholeNumber makes a Wide only past kLargest, so it cannot be zero, and std::get would
        // throw if asked for its Decimal.
        return wideWhole() || !std::get<core::Decimal>(data_).isZero();
    case Type::Text: {
        // ' TRUE ' and '2' are both true: the word is matched in any case, other text goes by its
        // number.
        const QString t = std::get<QString>(data_).trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        return !core::Decimal::fromText(t).isZero();
    }
    default:
        return false;
    }
}

// Null and dates give a default Decimal. A Wide throws instead of being cut to fit, so ask
// wideWhole first where one may occur.
core::Decimal Value::toNumber() const
{
    switch (type()) {
    case Type::Bool:
        return core::Decimal(std::get<bool>(data_) ? 1 : 0);
    case Type::Number:
        if (const auto wide = wideWhole())
            throw core::Error(QStringLiteral("Overflow: %1 is past the range of a decimal number").arg(*wide), 6);
        return std::get<core::Decimal>(data_);
    case Type::Text:
        return core::Decimal::fromText(std::get<QString>(data_));
    default:
        return {};
    }
}

QString Value::toNumberText(int places, bool grouped) const
{
    const auto wide = wideWhole();
    if (!wide) {
        const core::Decimal n = toNumber();
        return grouped ? n.format(places) : n.toString(places);
    }
    // A Wide has no Decimal to format, so its text is built here: grouped and with two places,
    // 922337203685478 becomes 922,337,203,685,478.00.
    QString digits = QString::number(*wide);
    const qsizetype first = digits.startsWith(u'-') ? 1 : 0;
    if (grouped) {
        // Runs right to left so that an insertion does not shift the places still to come.
        // Stopping at first keeps a comma from opening the text or following the minus sign.
        for (qsizetype at = digits.size() - 3; at > first; at -= 3)
            digits.insert(at, u',');
    }
    if (places > 0)
        digits += u'.' + QString(places, u'0');
    return digits;
}

QString Value::toText() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Bool:
        return std::get<bool>(data_) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Number:
        if (const auto wide = wideWhole())
            return QString::number(*wide);
        // Whole numbers (document numbers, counts) are the common case: the
        // plain text of one is its integer's.
        if (const std::int64_t units = std::get<core::Decimal>(data_).units(); units % core::Decimal::kScale == 0)
            return QString::number(units / core::Decimal::kScale);
        return std::get<core::Decimal>(data_).toPlainString();
    case Type::Text:
        return std::get<QString>(data_);
    case Type::Date:
        return std::get<QDate>(data_).toString(Qt::ISODate);
    case Type::DateTime:
        // Qt::ISODate leaves out milliseconds, so they are lost if this text is parsed again.
        return std::get<QDateTime>(data_).toString(Qt::ISODate);
    }
    return {};
}

QDate Value::toDate() const
{
    switch (type()) {
    case Type::Date:
        return std::get<QDate>(data_);
    case Type::DateTime:
        return std::get<QDateTime>(data_).date();
    case Type::Text: {
        const QString& t = std::get<QString>(data_);
        // The quick reading does not trim; text with leading blanks or in another form falls to
        // parseDate.
        const QDate d = isoDatePrefix(t);
        return d.isValid() ? d : parseDate(t);
    }
    default:
        return {};
    }
}

QDateTime Value::toDateTime() const
{
    switch (type()) {
    case Type::Date:
        return QDateTime(std::get<QDate>(data_), QTime(0, 0));
    case Type::DateTime:
        return std::get<QDateTime>(data_);
    case Type::Text:
        return parseDateTime(std::get<QString>(data_));
    default:
        return {};
    }
}

db::Value Value::toDbValue() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Bool:
        // Flags are integer columns on both back ends.
        return db::Value(std::get<bool>(data_) ? 1 : 0);
    case Type::Number:
        if (const auto wide = wideWhole())
            return db::Value(static_cast<long long>(*wide));
        return db::Value(std::get<core::Decimal>(data_));
    case Type::Text: {
        // A null QString would be bound as SQL NULL; an empty text is a value.
        const QString& text = std::get<QString>(data_);
        return db::Value(text.isNull() ? QStringLiteral("") : text);
    }
    case Type::Date:
        return db::Value(std::get<QDate>(data_));
    case Type::DateTime:
        return db::Value(std::get<QDateTime>(data_));
    }
    return {};
}

QVariant Value::toVariant() const
{
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Bool:
        return std::get<bool>(data_);
    case Type::Number:
        if (const auto wide = wideWhole())
            return QVariant::fromValue(static_cast<qlonglong>(*wide));
        // Decimals leave as text, which keeps their digits where a double might not. fromVariant
        // would therefore read one back as Text, not as a number.
        return std::get<core::Decimal>(data_).toPlainString();
    case Type::Text:
        return std::get<QString>(data_);
    case Type::Date:
        return std::get<QDate>(data_);
    case Type::DateTime:
        return std::get<QDateTime>(data_);
    }
    return {};
}

QDate Value::parseDate(const QString& text)
{
    static const QRegularExpression monthFirst(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})"));
    const QString t = text.trimmed();
    if (const QDate d = isoDatePrefix(t); d.isValid())
        return d;
    // 3/5/2024 is 5 March. The first pattern that matches decides, so 13/5/2024 gives an invalid
    // date and is not tried as day first.
    if (const auto m = monthFirst.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    // Takes unpadded parts such as 2024-3-5; with no end anchor, a time behind them is ignored.
    if (const auto m = iso.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The fixed English locale reads 5-Mar-2024 alike whatever the system's language.
    static const QLocale english(QLocale::English);
    for (const char* form : {"d-MMM-yyyy", "dd-MMM-yyyy"}) {
        const QDate d = english.toDate(t, QString::fromLatin1(form));
        if (d.isValid())
            return d;
    }
    return {};
}

// Gives nullopt if either value is null, even when both are. Different types meet on the first
// ground that fits: date, number, flag, then text.
std::optional<int> compareValues(const Value& a, const Value& b)
{
    // Two decimals, an amount against a literal: the common case. Two texts
    // and two dates, as the keys of a sort are row after row, compare as
    // they stand.
    if (const core::Decimal* x = a.decimalIf())
        if (const core::Decimal* y = b.decimalIf())
            return threeWay(*x, *y);
    if (const QString* x = a.textIf())
        if (const QString* y = b.textIf())
            return compareTexts(*x, *y);
    if (const QDate* x = a.dateIf())
        if (const QDate* y = b.dateIf())
            return threeWay(*x, *y);
    using T = Value::Type;
    if (a.isNull() || b.isNull())
        return std::nullopt;
    const T ta = a.type();
    const T tb = b.type();
    if (isTemporal(ta) || isTemporal(tb)) {
        // If both are temporal, other is b and passes the first test. '3/5/2024' meets a date as a
        // date; 'abc', or a number, which has no date, makes both sides text.
        const Value& other = isTemporal(ta) ? b : a;
        if (isTemporal(other.type()) || other.toDate().isValid())
            return compareTemporal(a, b);
        return compareTexts(a.toText(), b.toText());
    }
    if (ta == T::Number || tb == T::Number) {
        const Value& other = ta == T::Number ? b : a;
        // 10 against '9.5' compares as numbers, 10 against 'x' as the texts '10' and 'x'.
        if (other.type() == T::Text && !core::Decimal::parse(other.toText()))
            return compareTexts(a.toText(), b.toText());
        return compareNumbers(a, b);
    }
    // Only a flag with a flag or a text gets here, so true equals 'True'.
    if (ta == T::Bool || tb == T::Bool)
        return threeWay(a.toBool(), b.toBool());
    return compareTexts(a.toText(), b.toText());
}

}  // namespace report

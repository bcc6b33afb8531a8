/*
 * Converts text to and from single-byte Windows-1252 and writes numbers and dates in fixed,
 * locale-independent forms. One table serves both directions for the bytes 0x80 to 0x9F; the other
 * codes up to 0xFF equal their Unicode values.
 */
#include "core/exchange_text.h"

#include <array>

namespace core {

namespace {

// Windows-1252's characters at 0x80 to 0x9F; 0 where it has none.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char lookUp(char16_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return char(character);
    // The table's zeros can't match here, because character 0 has already been returned above. The
    // index gives the byte: 0x20AC sits at 0, so it becomes 0x80.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character)
            return char(0x80 + i);
    }
    return '?';
}

}  // namespace

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar character : text)
        *out++ = toWindows1252(character);
    return bytes;
}

char toWindows1252(QChar character)
{
    return lookUp(character.unicode());
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        const char16_t high = code >= 0x80 && code < 0xA0 ? kHighControls[code - 0x80] : 0;
        // A byte the table leaves at 0 keeps its own code as the character; writing that character
        // back gives '?'.
        text.append(QChar(high != 0 ? high : char16_t(code)));
    }
    return text;
}

QString exchangeNumber(Decimal value)
{
    return value.toPlainString();
}

QString exchangeNumber(double value)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is written "0.3".
    return QString::number(value, 'g', 15);
}

// Written digit by digit: a dump writes millions of them.
QString exchangeDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    int year = date.year();
    char16_t text[10] = {0, 0, 0, 0, u'-', 0, 0, u'-', 0, 0};
    // The year fills from its last digit backwards, padding with zeros: 987 gives "0987".
    for (int at = 3; at >= 0; --at, year /= 10)
        text[at] = char16_t(u'0' + year % 10);
    text[5] = char16_t(u'0' + date.month() / 10);
    text[6] = char16_t(u'0' + date.month() % 10);
    text[8] = char16_t(u'0' + date.day() / 10);
    text[9] = char16_t(u'0' + date.day() % 10);
    // The explicit length matters, since the array has no terminating zero.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString exchangeDateTime(const QDateTime& moment)
{
    if (moment.time() == QTime(0, 0))
        return exchangeDate(moment.date());
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace core

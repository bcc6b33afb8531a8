/*
 * Writes numbers, strings and names in PDF syntax. The append functions format into a small local
 * buffer through the put functions, and putNumber() builds on putInteger().
 */
#include "report/render/pdf/pdf_syntax.h"

#include <cstdlib>

namespace report::pdf {

char* putInteger(char* out, long long value)
{
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the smallest long long valid, whose magnitude does not
    // fit a signed one.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (negative)
        *out++ = '-';
    while (n)
        *out++ = digits[--n];
    return out;
}

char* putNumber(char* out, double value)
{
    // Rounding comes before the sign is looked at, so -0.004 becomes 0 and is written without a
    // minus.
    const long long hundredths = roundedInteger(value * 100);
    if (hundredths % 100 == 0)
        return putInteger(out, hundredths / 100);
    // The sign is written here because the whole part may be 0: -0.05 gives -5 hundredths, then
    // "-", "0" and ".05".
    if (hundredths < 0)
        *out++ = '-';
    const long long magnitude = std::llabs(hundredths);
    out = putInteger(out, magnitude / 100);
    *out++ = '.';
    const int fraction = int(magnitude % 100);
    *out++ = char('0' + fraction / 10);
    if (fraction % 10)
        *out++ = char('0' + fraction % 10);
    return out;
}

void appendInteger(QByteArray& out, long long value)
{
    char text[24];
    out.append(text, putInteger(text, value) - text);
}

void appendNumber(QByteArray& out, double value)
{
    char text[24];
    out.append(text, putNumber(text, value) - text);
}

QByteArray textString(const QString& text)
{
    QByteArray out("<FEFF");
    static const char hex[] = "0123456789ABCDEF";
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Four hex digits for each UTF-16 unit, so "A" gives 0041 and a surrogate pair gives eight
        // digits.
        out.append(hex[u >> 12]).append(hex[(u >> 8) & 15]).append(hex[(u >> 4) & 15]).append(hex[u & 15]);
    }
    out.append('>');
    return out;
}

QByteArray plainName(const QString& name)
{
    QByteArray out;
    for (const QChar c : name) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-')
            out.append(char(c.unicode()));
    }
    return out.isEmpty() ? QByteArray("Font") : out;
}

}  // namespace report::pdf

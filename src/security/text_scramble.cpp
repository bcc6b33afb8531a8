/*
 * Shifts text by the difference of two small keys and stores both keys with it, so reading back
 * needs nothing but the stored text. Characters are handled as whole code points, mapped to a
 * gapless index, shifted there and mapped back. Because the keys are drawn at random, one text can
 * have several stored forms, which must be unscrambled before they are compared.
 */
#include "security/text_scramble.h"

#include <QList>
#include <QRandomGenerator>

#include <cmath>

namespace security {

namespace {

// Code points without the surrogate block, numbered without a gap, so a
// shift modulo their count always lands on a character a QString can hold.
constexpr char32_t surrogateFirst = 0xD800;
constexpr char32_t surrogateCount = 0x800;
constexpr std::int64_t codeSpace = 0x110000 - surrogateCount;

std::int64_t indexOf(char32_t code)
{
    return code < surrogateFirst ? code : code - surrogateCount;
}

char32_t codeAt(std::int64_t index)
{
    // The remainder keeps the sign of a negative index: code 3 shifted by -5 gives -2, which wraps
    // to 0x10F7FE and becomes code 0x10FFFE.
    index %= codeSpace;
    if (index < 0)
        index += codeSpace;
    return index < surrogateFirst ? char32_t(index) : char32_t(index + surrogateCount);
}

char32_t shifted(char32_t code, int by)
{
    return codeAt(indexOf(code) + by);
}

QString fromCodes(const QList<uint>& codes)
{
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size());
}

// Gives 0 to `scale` inclusive; rounding makes the two end values half as likely as the others.
int roundedDraw(double scale)
{
    return int(std::lround(QRandomGenerator::global()->generateDouble() * scale));
}

}  // namespace

ScrambleKeys randomScrambleKeys()
{
    ScrambleKeys keys;
    keys.k1 = roundedDraw(15);
    if (keys.k1 == 0)
        keys.k1 = 7;
    keys.k2 = roundedDraw(10);
    return keys;
}

QString scrambleText(const QString& text)
{
    return scrambleText(text, randomScrambleKeys());
}

// With k1 = 7 and k2 = 2, "AB" is shifted by 5 and reversed, giving the codes 7, 71 ('G'), 70
// ('F'), 2. Empty text still gives the two key characters.
QString scrambleText(const QString& text, ScrambleKeys keys)
{
    const QList<uint> codes = text.toUcs4();
    QList<uint> stored;
    stored.reserve(codes.size() + 2);
    stored.append(uint(keys.k1));
    for (auto it = codes.crbegin(); it != codes.crend(); ++it)
        stored.append(shifted(*it, keys.k1 - keys.k2));
    stored.append(uint(keys.k2));
    return fromCodes(stored);
}

QString unscrambleText(const QString& stored)
{
    const QList<uint> codes = stored.toUcs4();
    // Fewer than two characters cannot hold both keys, so such text is returned unchanged.
    if (codes.size() < 2)
        return stored;
    const int k1 = int(codes.first());
    const int k2 = int(codes.last());
    QList<uint> text;
    text.reserve(codes.size() - 2);
    // Walks backwards between the two keys, undoing the reversal as it undoes the shift.
    for (qsizetype i = codes.size() - 2; i >= 1; --i)
        text.append(shifted(codes[i], k2 - k1));
    return fromCodes(text);
}

}  // namespace security

#pragma once

#include <QByteArray>
#include <QString>

namespace report::pdf {

// std::llround without its call: a double less its whole part is exact.
inline long long roundedInteger(double value)
{
    const auto whole = static_cast<long long>(value);
    const double rest = value - static_cast<double>(whole);
    return rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
}

// Appends a number the way content streams and dictionaries want it: at
// most two decimals, no exponent, no trailing zeros.
void appendNumber(QByteArray& out, double value);
void appendInteger(QByteArray& out, long long value);
// The same written at `out`, which has room for 24 characters; they return
// the end of what they wrote.
char* putNumber(char* out, double value);
char* putInteger(char* out, long long value);

// A text string for a dictionary: UTF-16BE with its byte order mark, in hex.
QByteArray textString(const QString& text);

// A name made of the characters every reader accepts in a font name.
QByteArray plainName(const QString& name);

}  // namespace report::pdf

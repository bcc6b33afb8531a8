#pragma once

#include <QByteArray>
#include <QString>

namespace report::pdf {

// Appends a number the way content streams and dictionaries want it: at
// most two decimals, no exponent, no trailing zeros.
void appendNumber(QByteArray& out, double value);
void appendInteger(QByteArray& out, long long value);

// A text string for a dictionary: UTF-16BE with its byte order mark, in hex.
QByteArray textString(const QString& text);

// A name made of the characters every reader accepts in a font name.
QByteArray plainName(const QString& name);

}  // namespace report::pdf

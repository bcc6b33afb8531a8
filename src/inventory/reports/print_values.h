#pragma once

#include <QString>
#include <QVariant>

namespace inventory {

// The values a stock report dialog sends, converted when the user prints:
// a box that does not convert throws core::Error ("Type mismatch", or
// "Overflow" past the 32-bit range) and stops the print.
QVariant whole32(const QString& text);
QVariant quantity(const QString& text);
QVariant short16(int value);
QVariant long32(int value);

}  // namespace inventory

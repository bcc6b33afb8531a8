#pragma once

#include <QString>

namespace pos {

// A text column's value as it is stored: a text that is not set is empty
// text, which both back ends keep as such (a null string would be NULL).
inline QString storedText(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

}  // namespace pos

/*
 * Checks characters, not their order, so "1-2" passes as well as "-3.5".
 */
#include "addon/numeric_text.h"

#include <algorithm>

namespace addon {

bool isNumericText(QString& text)
{
    text = text.trimmed();
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
    });
}

}  // namespace addon

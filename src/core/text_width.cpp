/*
 * The length counts UTF-16 units, so a character outside the basic plane takes two.
 */
#include "core/text_width.h"

#include "core/error.h"

namespace core {

void requireWidth(const QString& text, int width, const QString& field)
{
    if (text.size() > width)
        throw Error(QStringLiteral("%1 takes at most %2 characters.").arg(field).arg(width));
}

}  // namespace core

/*
 * Formats a date by the default locale; an invalid date gives an empty string.
 */
#include "gl/accountposting/narration_text.h"

#include <QLocale>

namespace gl::accountposting {

QString narrationDate(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

}  // namespace gl::accountposting

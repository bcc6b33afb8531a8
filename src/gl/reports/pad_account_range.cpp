#include "gl/reports/pad_account_range.h"

namespace gl {

QString padAccountRange(const QString& code)
{
    QString digits = code;
    digits.remove(u'_').remove(u'-');
    digits = digits.trimmed();
    constexpr qsizetype kDigits = 9;
    if (digits.size() > kDigits)
        return digits;
    digits += QString(kDigits - digits.size(), u'9');
    return digits.left(2) + u'-' + digits.mid(2, 3) + u'-' + digits.mid(5);
}

}  // namespace gl

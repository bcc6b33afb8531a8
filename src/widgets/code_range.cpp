/*
 * Turns partly typed codes into the ends of a range by filling what was not typed with 0 or 9.
 */
#include "widgets/code_range.h"

#include "core/code_mask.h"

namespace widgets {

QString lowerCodeBound(const QString& typed)
{
    return QString(typed).replace(u'_', u'0');
}

QString upperCodeBound(const QString& typed)
{
    return QString(typed).replace(u'_', u'9');
}

QString paddedUpperCode(const QString& code, const core::CodeMask& mask)
{
    QString digits = code;
    digits.remove(u'_').remove(u'-');
    digits = digits.trimmed();
    const qsizetype width = mask.digitCount();
    if (digits.size() > width)
        return digits;
    // With a nine-digit mask "##-###-####", "12-3__-____" strips to "123", gains six nines and
    // becomes "12-399-9999".
    return mask.format(digits + QString(width - digits.size(), u'9'));
}

}  // namespace widgets

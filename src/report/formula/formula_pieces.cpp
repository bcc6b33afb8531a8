/*
 * Writes values as formula text; quotes inside a text are doubled because the lexer reads a
 * doubled quote as one character of the value.
 */
#include "report/formula/formula_pieces.h"

namespace report {

QString formulaText(const QString& value)
{
    QString doubled = value;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QString formulaDate(const QDate& date)
{
    return QStringLiteral("CDate('%1')").arg(date.toString(QStringLiteral("MM/dd/yyyy")));
}

QString formulaNumber(std::int64_t value)
{
    return QString::number(value);
}

}  // namespace report

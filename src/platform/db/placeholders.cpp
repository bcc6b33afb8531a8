/*
 * Finds the '?' placeholders of an SQL text in one pass that jumps over quotes and comments, and
 * rewrites them as numbered ones.
 */
#include "platform/db/placeholders.h"

namespace db {

std::vector<qsizetype> placeholderPositions(const QString& sql)
{
    std::vector<qsizetype> positions;
    const qsizetype size = sql.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype close = sql.indexOf(c, i + 1);
            // In 'it''s ?' the second quote closes and the third reopens, so the '?' is still
            // skipped. An unclosed quote skips to the end.
            i = close < 0 ? size : close;  // a doubled quote just reopens
        } else if (c == u'-' && i + 1 < size && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? size : end;
        } else if (c == u'/' && i + 1 < size && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // Lands on the closing slash; the loop's increment steps past it.
            i = end < 0 ? size : end + 1;
        } else if (c == u'?') {
            positions.push_back(i);
        }
    }
    return positions;
}

QString numberedPlaceholders(const QString& sql)
{
    QString numbered;
    qsizetype from = 0;
    int number = 0;
    // "a = ? AND b = ?" becomes "a = $1 AND b = $2".
    for (const qsizetype at : placeholderPositions(sql)) {
        numbered += QStringView(sql).mid(from, at - from);
        numbered += u'$' + QString::number(++number);
        from = at + 1;
    }
    numbered += QStringView(sql).mid(from);
    return numbered;
}

}  // namespace db

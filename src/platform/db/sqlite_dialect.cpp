#include "platform/db/sqlite_dialect.h"

namespace db {

QString SqliteDialect::identityColumn() const
{
    return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

// NOCASE folds ASCII letters only, which is what codes and names hold.
QString SqliteDialect::caseInsensitiveText() const
{
    return QStringLiteral("TEXT COLLATE NOCASE");
}

QString SqliteDialect::comparedForm(const QString& text) const
{
    QString folded = text;
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

QString SqliteDialect::currentDate() const
{
    return QStringLiteral("date('now','localtime')");
}

QString SqliteDialect::currentTimestamp() const
{
    return QStringLiteral("datetime('now','localtime')");
}

// date() drops a time of day, so a timestamp counts by its calendar day as
// it does on PostgreSQL. `from` is written first so that '?' placeholders
// bind in the order of the arguments.
QString SqliteDialect::daysBetween(const QString& from, const QString& to) const
{
    return QStringLiteral("CAST(-(julianday(date(%1)) - julianday(date(%2))) AS INTEGER)").arg(from, to);
}

QString SqliteDialect::yearOf(const QString& date) const
{
    return QStringLiteral("(CAST(strftime('%Y', %1) AS INTEGER))").arg(date);
}

QString SqliteDialect::monthOf(const QString& date) const
{
    return QStringLiteral("(CAST(strftime('%m', %1) AS INTEGER))").arg(date);
}

QString SqliteDialect::loginName() const
{
    return QStringLiteral("kestrix_login()");
}

QString SqliteDialect::hostName() const
{
    return QStringLiteral("kestrix_host()");
}

}  // namespace db

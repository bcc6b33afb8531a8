/*
 * Sorts back end failures into the few kinds a caller can act on and words them for a message.
 * fromStatement() gives the native code to the reader of its back end, then joins the driver's
 * text with a shortened statement. The cursor and the row stream cut the server's text down with
 * messageLine() before they pass it in.
 */
#include "platform/db/error.h"

#include <QSqlError>

namespace db {

namespace {

constexpr int kStatementStartLength = 60;

DatabaseError::Kind sqliteKind(const QString& code, const QString& message)
{
    // The driver turns on extended result codes: 2067 is a unique index,
    // 1555 a primary key; the primary code is the low byte.
    const int extended = code.toInt();
    // 2067 & 0xff is 19, a constraint. A foreign key's 787 gives 19 as well, but its message has
    // neither text below, so it ends as Other.
    const int primary = extended & 0xff;
    constexpr int kConstraint = 19, kBusy = 5, kLocked = 6;
    if (extended == 2067 || extended == 1555
        || (primary == kConstraint
            && (message.contains(u"UNIQUE constraint failed") || message.contains(u"PRIMARY KEY"))))
        return DatabaseError::Kind::UniqueViolation;
    if (primary == kBusy || primary == kLocked || message.contains(u"database is locked"))
        return DatabaseError::Kind::Busy;
    return DatabaseError::Kind::Other;
}

DatabaseError::Kind postgresKind(const QString& sqlState)
{
    if (sqlState == u"23505")
        return DatabaseError::Kind::UniqueViolation;
    // The state of a cancelled query, which is also how a statement time-out ends.
    if (sqlState == u"57014")
        return DatabaseError::Kind::Timeout;
    // Lock time-out, deadlock and serialisation failure: another session
    // holds what this one needs, and trying again may succeed.
    if (sqlState == u"55P03" || sqlState == u"40P01" || sqlState == u"40001")
        return DatabaseError::Kind::Busy;
    if (sqlState.startsWith(u"08"))
        return DatabaseError::Kind::Connection;
    return DatabaseError::Kind::Other;
}

}  // namespace

DatabaseError::DatabaseError(Kind kind, const QString& description, const QString& nativeCode)
    : core::Error(description), kind_(kind), nativeCode_(nativeCode)
{
}

DatabaseError DatabaseError::fromStatement(Backend backend, const QString& nativeCode,
                                           const QString& driverText, const QString& statement)
{
    const Kind kind = backend == Backend::SQLite ? sqliteKind(nativeCode, driverText) : postgresKind(nativeCode);
    // One arg() call fills both places, so a "%2" within the driver's text is not taken for a
    // placeholder.
    return DatabaseError(kind, QStringLiteral("%1 [statement: %2]").arg(driverText, statementStart(statement)),
                         nativeCode);
}

QString driverMessage(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return messageLine(text);
}

QString messageLine(const QString& message)
{
    // 'ERROR:  relation "x" does not exist' with a LINE row below it becomes 'relation "x" does
    // not exist'.
    QString text = message.trimmed().section(u'\n', 0, 0).trimmed();
    if (text.startsWith(u"ERROR:"))
        text = text.mid(6).trimmed();
    return text;
}

QString statementStart(const QString& statement)
{
    const QString simplified = statement.simplified();
    if (simplified.size() <= kStatementStartLength)
        return simplified;
    // At most 63 characters: 60 of the statement and the dots.
    return simplified.left(kStatementStartLength) + QStringLiteral("...");
}

}  // namespace db

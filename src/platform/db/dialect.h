#pragma once

#include "platform/db/backend.h"

#include <QString>

namespace db {

// The few SQL differences between the back ends, as text to splice into
// statements. Never splice values: those are always bound.
class Dialect {
public:
    virtual ~Dialect() = default;

    static const Dialect& of(Backend backend);

    virtual Backend backend() const = 0;
    // Column definition of an auto-numbered integer primary key.
    virtual QString identityColumn() const = 0;
    // Text type that compares without regard to case.
    virtual QString caseInsensitiveText() const = 0;
    // A text as that type compares it: two texts are equal in SQL when
    // their compared forms are, so code can group what SQL takes as one.
    virtual QString comparedForm(const QString& text) const = 0;
    // Expressions for the server's current date and time (local time).
    virtual QString currentDate() const = 0;
    virtual QString currentTimestamp() const = 0;
    // Whole days from `from` to `to` (to - from), both date expressions;
    // `from` comes first in the text, so placeholders bind as (from, to).
    virtual QString daysBetween(const QString& from, const QString& to) const = 0;
    // The year of a date column as a whole number, parenthesised so that it
    // also serves as an index expression (voucher numbers count per year).
    virtual QString yearOf(const QString& date) const = 0;
    // The calendar month (1 to 12) of a date column as a whole number.
    virtual QString monthOf(const QString& date) const = 0;
    // The suite's login name of the connection that runs the statement (the
    // database user when none was handed over) and its workstation's host
    // name (session_identity.h).
    virtual QString loginName() const = 0;
    virtual QString hostName() const = 0;
    // " LIMIT n" clause appended to a SELECT.
    QString limit(int rows) const;
    // " FOR UPDATE" appended to a SELECT inside a transaction: the rows read
    // stay locked until it ends. SQLite's write transaction locks the whole
    // database already, so nothing is added there.
    QString forUpdate() const;
    // Quotes a table or column name; throws core::Error for a name that is
    // not letters, digits, '_' and '$'. The quoted name finds what the
    // schema created with the name unquoted (PostgreSQL folds it to lower case).
    QString quoteIdentifier(const QString& name) const;

protected:
    // How the server spells an unquoted name.
    virtual QString foldName(const QString& name) const;
};

}  // namespace db

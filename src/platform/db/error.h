#pragma once

#include "core/error.h"
#include "platform/db/backend.h"

class QSqlError;

namespace db {

// A statement or connection failure with the back end's own code.
class DatabaseError : public core::Error {
public:
    enum class Kind { Connection, UniqueViolation, Busy, Timeout, Other };

    DatabaseError(Kind kind, const QString& description, const QString& nativeCode = {});

    // A failed prepare or exec: the kind is read from the back end's code,
    // the description holds the driver's text and the start of the
    // statement (never the bound values).
    static DatabaseError fromStatement(Backend backend, const QString& nativeCode,
                                       const QString& driverText, const QString& statement);

    Kind kind() const { return kind_; }
    bool isUniqueViolation() const { return kind_ == Kind::UniqueViolation; }
    const QString& nativeCode() const { return nativeCode_; }

private:
    Kind kind_;
    QString nativeCode_;
};

// The back end's own message: the first line of it, without libpq's "ERROR:".
QString driverMessage(const QSqlError& error);
// The same of a message as libpq words it.
QString messageLine(const QString& message);
// The statement's first words, to name it in a message.
QString statementStart(const QString& statement);

}  // namespace db

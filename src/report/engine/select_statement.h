#pragma once

#include "platform/db/backend.h"

#include <QString>

namespace report {

// A report's select statement as it may run inside one SELECT.
struct SelectStatement {
    enum class Fault {
        None,
        // A ';' outside texts, quoted names and comments has more after it.
        SecondStatement,
        // A text with a backslash, which PostgreSQL reads one way or the other
        // as the server is set: where it ends, and so whether a ';' after it
        // ends the statement, is not known.
        UnclearText,
    };
    // The statement, its closing ';' (blanks and comments may follow) made blanks.
    QString text;
    Fault fault = Fault::None;
};

// Reads `statement` as `backend` will (texts, quoted names, comments, and on
// PostgreSQL escape texts, dollar-quoted texts and the '?' that become $1 …),
// so that a ';' inside a text is no end of the statement.
SelectStatement readSelectStatement(const QString& statement, db::Backend backend);

}  // namespace report

#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace db {
class Dialect;
}

namespace database {

// A dialect token found at the start of a piece of schema text: what it
// becomes on one back end and how many characters it took.
struct TokenExpansion {
    QString text;
    qsizetype length = 0;
};

// Recognises @IDENTITY@, @TEXT@, @TEXT@(n), @BYTES@, @NOW@, @TODAY@,
// @YEAR@(column), @YMDDATE@(column), @LEDGER@ and @ITEMMOVES@ (the bodies of
// the views ICLEDG and ICLEDGQ, src/database/inventory_ledger.h) at the start of `text` (see database/schema/00-foundation.sql); nullopt for anything else.
std::optional<TokenExpansion> expandToken(QStringView text, const db::Dialect& dialect);

}  // namespace database

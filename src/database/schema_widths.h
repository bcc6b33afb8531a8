#pragma once

#include <QHash>
#include <QString>

namespace database {

// The widths the schema declares for its text columns ("@TEXT@(50)"), which
// the databases themselves do not keep: lower-case table name → lower-case
// column name → width. Read from the text of a schema script (sql_db.sql).
using TextWidths = QHash<QString, QHash<QString, int>>;

TextWidths declaredTextWidths(const QString& schemaText);

}  // namespace database

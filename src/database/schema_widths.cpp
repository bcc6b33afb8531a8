/*
 * Collects text column widths by scanning a schema script line by line, remembering the table
 * whose definition is open. It parses no SQL, so it relies on the script's layout: one column to a
 * line, and the closing ");" at the start of its own line.
 */
#include "database/schema_widths.h"

#include <QRegularExpression>

namespace database {

TextWidths declaredTextWidths(const QString& schemaText)
{
    static const QRegularExpression createTable(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(\w+)\s*\()"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression column(QStringLiteral(R"(^\s*(\w+)\s+@TEXT@\((\d+)\))"));
    static const QRegularExpression tableEnd(QStringLiteral(R"(^\s*\)\s*;)"));
    TextWidths widths;
    QString table;
    for (const QString& line : schemaText.split(u'\n')) {
        if (const auto start = createTable.match(line); start.hasMatch()) {
            table = start.captured(1).toLower();
        } else if (table.isEmpty()) {
            continue;
        } else if (tableEnd.match(line).hasMatch()) {
            table.clear();
        } else if (const auto declared = column.match(line); declared.hasMatch()) {
            // Inside "CREATE TABLE ICITEM (", the line "Descp @TEXT@(50)," stores 50 under
            // "icitem" and "descp". A plain @TEXT@ does not match and leaves no entry.
            widths[table][declared.captured(1).toLower()] = declared.captured(2).toInt();
        }
    }
    return widths;
}

}  // namespace database

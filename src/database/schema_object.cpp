/*
 * Classifies a schema statement by matching its opening words against four patterns and takes the
 * object's name from the match.
 */
#include "database/schema_object.h"

#include "core/error.h"

#include <QRegularExpression>

namespace database {

SchemaObject schemaObjectOf(const SchemaStatement& statement)
{
    // The only capturing group in each pattern, which is why captured(1) is the name. Quoted names
    // do not match.
    static const QString name = QStringLiteral(R"(([A-Za-z_][A-Za-z0-9_$]*))");
    static const QString ifNotExists = QStringLiteral(R"((?:IF\s+NOT\s+EXISTS\s+)?)");
    static const struct {
        SchemaObjectKind kind;
        QRegularExpression pattern;
    } forms[] = {
        {SchemaObjectKind::Table, QRegularExpression(R"(^CREATE\s+TABLE\s+)" + ifNotExists + name + R"(\s*\()",
                                                     QRegularExpression::CaseInsensitiveOption)},
        {SchemaObjectKind::Index,
         QRegularExpression(R"(^CREATE\s+(?:UNIQUE\s+)?INDEX\s+)" + ifNotExists + name + R"(\s+ON\s)",
                            QRegularExpression::CaseInsensitiveOption)},
        {SchemaObjectKind::View, QRegularExpression(R"(^CREATE\s+VIEW\s+)" + ifNotExists + name + R"([\s(])",
                                                    QRegularExpression::CaseInsensitiveOption)},
        {SchemaObjectKind::Rows, QRegularExpression(R"(^INSERT\s+INTO\s+)" + name + R"([\s(])",
                                                    QRegularExpression::CaseInsensitiveOption)},
    };
    // The patterns are anchored and start differently, so at most one can match. "CREATE UNIQUE
    // INDEX ix ON t (a)" gives Index and "ix", not the table.
    for (const auto& form : forms) {
        const QRegularExpressionMatch match = form.pattern.match(statement.sql);
        if (match.hasMatch())
            return {form.kind, match.captured(1)};
    }
    throw core::Error(QString("The schema statement at %1 line %2 is none of CREATE TABLE, CREATE INDEX, "
                              "CREATE VIEW and INSERT INTO, which an upgrade cannot place.")
                          .arg(statement.part, QString::number(statement.line)));
}

}  // namespace database

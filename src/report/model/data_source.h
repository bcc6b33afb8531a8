#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace report {

struct SourceTable {
    enum class Join { Inner, Left };

    QString table;      // table or view of the company database
    QString alias;      // the name fields use: {alias.Column}
    QString statement;  // instead of a table: a select statement, {?Name} for parameters
    Join join = Join::Inner;
    std::vector<std::pair<QString, QString>> links;  // "Alias.Column" pairs joined by '='
};

// Where a report's rows come from.
struct DataSource {
    enum class Kind { Tables, Select, Procedure };

    Kind kind = Kind::Tables;
    std::vector<SourceTable> tables;  // Tables: the first is the driving table (a table or a select)
    QString name;                     // Select, Procedure: the name fields use
    QString statement;                // Select: SQL text, {?Name} for parameters
    QStringList arguments;            // Procedure: one formula per argument
};

}  // namespace report

#pragma once

#include <QString>

namespace database {

// One statement of a schema script, ready for one back end, with the place
// it came from so a failure can name it.
struct SchemaStatement {
    QString sql;
    QString part;  // the schema file the statement was written in
    int line = 0;  // line of that file where the statement starts
};

}  // namespace database

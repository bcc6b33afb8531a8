#pragma once

#include "finder/condition.h"

#include <QString>

namespace finder {

// What one showing of the lookup dialog lists and where it starts.
struct FinderRequest {
    QString connectionString;
    QString dataMember;
    QString caption;
    // The calling screen's condition that every listed row satisfies.
    Condition filter;
    // 0-based column, in field order, that initKeyValue is looked for in.
    int initKey = 0;
    QString initKeyValue;
};

}  // namespace finder

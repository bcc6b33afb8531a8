#pragma once

#include "finder/column_kind.h"

#include <QString>
#include <QVariant>

namespace finder {

// A value of the result as the lookup shows and returns it: numbers in
// their shortest plain form, dates as "dd-MMM-yyyy" followed by the time of
// day when it is not midnight, a null as the empty text.
QString cellText(const QVariant& value, ColumnKind kind);

}  // namespace finder

#pragma once

#include <QString>

namespace inventory {

// The upper item of a range from the text of the lower item box: the typed
// digits in the order they stand, followed by nines, as "00-00-00-0000";
// "__-3_-__-____" 39-99-99-9999. A stripped text longer than ten
// characters comes back stripped.
QString itemRangeUpperBound(const QString& code);

}  // namespace inventory

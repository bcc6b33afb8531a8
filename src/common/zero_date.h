#pragma once

#include <QDate>

namespace common {

// The date with serial number 0 of the original's date representation: what
// a date setting holds before it is loaded.
inline QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

}  // namespace common

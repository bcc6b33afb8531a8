#pragma once

#include <QDate>

namespace common {

// The zero date, 30 December 1899: what a date setting holds before it is
// loaded, and what a voucher print gets for a voucher that does not exist.
inline QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

}  // namespace common

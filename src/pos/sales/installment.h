#pragma once

#include "core/decimal.h"

#include <QDate>

namespace pos {

// One row of a hire sale's schedule (the five columns of its grid).
struct Installment {
    int number = 0;
    QDate dueDate;
    core::Decimal principal;
    core::Decimal hireCharges;
    core::Decimal amount;
};

}  // namespace pos

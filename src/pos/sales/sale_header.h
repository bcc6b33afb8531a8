#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>

namespace pos {

// What the user picks on a sale's header.
struct SaleChoices {
    int locId = 0;
    int docNo = 0;
    QDate docDate;
    QString typeId;
    int customerId = 0;
    // The buyer's sales tax registration; empty for an unregistered buyer.
    QString registrationNo;
    QString orderNo;
    QString priceList;
    bool withholdingTax = false;
    bool distributorCommission = false;
    bool marketCommission = false;
    bool tradeCommission = false;
    bool priceListDiscount = false;
    bool calculateFed = false;
    core::Decimal specialCommission;
    core::Decimal bonusCommission;
};

// The sums of the lines and what the bill takes from them, each at the two
// places it is shown with (half away from zero).
struct SaleTotals {
    core::Decimal quantity;
    core::Decimal amount;
    core::Decimal salesTax;
    core::Decimal discount;
    core::Decimal promotion;
    core::Decimal distributorCommission;
    core::Decimal marketCommission;
    core::Decimal tradeCommission;
    core::Decimal netCommission;
    core::Decimal fed;
    core::Decimal billAmount;
};

// A hire sale's instalment header: present value (the bill), down payment,
// principal, hire charges and the net receivable.
struct InstallmentTotals {
    core::Decimal presentValue;
    core::Decimal advance;
    core::Decimal principal;
    core::Decimal hireCharges;
    core::Decimal net;
};

// How a schedule is asked for: the type's position, the count and the step.
struct InstallmentPlan {
    // 0 "Daily" … 6 "Yearly"; -1 when none is chosen.
    int type = 3;
    core::Decimal count;
    core::Decimal roundingStep;
};

}  // namespace pos

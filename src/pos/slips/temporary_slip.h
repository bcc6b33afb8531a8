#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace pos {

// What a temporary slip prints: the customer takes it to the cash counter.
struct TemporarySlip {
    // The sale's slip names its location; the receipt's has no such line.
    std::optional<std::int64_t> locationId;
    std::int64_t receiptId = 0;
    QDate date;
    QString customerId;
    QString customerName;
    core::Decimal amount;
};

// The slip's lines, without their line ends: numbers in their plain form
// (1234.5, 1500), the date in the workstation's short form, five empty
// lines at the end to feed the paper out.
QStringList temporarySlipLines(const TemporarySlip& slip);

}  // namespace pos

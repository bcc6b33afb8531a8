#pragma once

#include "core/decimal.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>

#include <cstdint>

namespace pos {

// The mode type column: what PSRECTYP.ModeType holds, or NotOfLocation when
// the typed number is no mode of the location.
namespace payment_mode_type {
constexpr int NotOfLocation = -1;
constexpr int Cash = 0;
constexpr int CreditCard = 1;
constexpr int Cheque = 2;
}  // namespace payment_mode_type

// One payment line: how much is paid, and how.
struct PaymentLine {
    QString modeId;           // the mode number as typed
    QString modeDescription;  // empty while no mode is found
    QString number;           // cheque or card approval number
    QString chequeDate;       // typed through "##/##/####", day/month/year, slashes kept
    core::Decimal amount;
    int modeType = payment_mode_type::Cash;

    // The number the mode box begins with, 0 when none.
    std::int64_t payModeId() const;
    // The number as a payment row stores it: none rather than an empty
    // text when nothing was typed, so that no cheque number is printed.
    db::Value storedNumber() const;
    // The cheque date; invalid when the text is no real day.
    QDate chequeDay() const;
    // Something was typed into the date's mask, beyond its slashes.
    bool hasChequeDate() const;
};

}  // namespace pos

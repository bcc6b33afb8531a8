#pragma once

#include "core/decimal.h"
#include "pos/receipts/instalment_row.h"
#include "pos/receipts/principal_share.h"
#include "pos/receipts/surcharge.h"

#include <QDate>

#include <vector>

namespace pos {

// What a customer's instalments come to on a receipt date.
struct InstalmentSummary {
    // Unpaid part of the instalments due on or before the date.
    core::Decimal due;
    // Unpaid part of all of them.
    core::Decimal outstanding;
    core::Decimal fixedSurcharge;
    core::Decimal percentageSurcharge;
    // From the plan of the first (earliest due) row and what its rows have
    // received; all principal without rows.
    PrincipalShare share;

    // The larger rule over all late instalments, to a multiple of 5.
    core::Decimal surcharge() const;
};

InstalmentSummary summarizeInstalments(const std::vector<InstalmentRow>& rows, const SurchargeRates& rates,
                                       QDate receiptDate);

// How a row shows on a receipt date, by the first rule that holds.
enum class InstalmentState {
    Late,     // unpaid and past the grace limit
    Paid,     // paid in full
    InGrace,  // unpaid, due, within the grace days
    Future,   // not due yet
    Other,    // overpaid and due
};

InstalmentState instalmentState(const InstalmentRow& row, int graceDays, QDate receiptDate);

}  // namespace pos

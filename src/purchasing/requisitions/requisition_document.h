#pragma once

#include "core/decimal.h"
#include "database/refusal.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace purchasing::requisitions {

// A requisition line: the grid's eight cells (Descp is shown, never saved).
struct RequisitionLine {
    QString itemId;
    QString description;
    QString unit;
    core::Decimal conversion;
    core::Decimal qty;           // in the line's unit
    QString remarks;             // stored as SrNo
    core::Decimal qtyInHand;     // stock units, when the item was entered
    core::Decimal qtyRequired;   // in the line's unit

    // What the stock in hand leaves to ask for, in the line's unit:
    // Qty less QIH ÷ Conver, 0 when the stock covers it.
    void computeRequired();
};

struct RequisitionHeader {
    std::int64_t docNo = 0;  // 0: a new requisition, numbered at its save
    std::int32_t locId = 0;
    QDate docDate;
    std::optional<QDate> arrivalDate;
    QString narration;
    core::Decimal salesOrderNo;  // REQH.ReqNo, carried through a load and save
};

struct RequisitionDocument {
    RequisitionHeader header;
    std::vector<RequisitionLine> lines;

    // The sum of the required quantities, at the two decimals shown.
    core::Decimal totalRequired() const;
};

// Why a requisition may not be kept, as the user is told.
using RequisitionRefusal = database::Refusal<>;

}  // namespace purchasing::requisitions
